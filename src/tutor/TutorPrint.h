// What the tutor screen's print button prints: the page on display, or on a
// summary page the summary's scanned pages on a front and a back sheet for
// printing on both sides of the paper, each through the print preview.
#pragma once

class QWidget;

namespace kv {

class TTextbook;
class TTutorScreen;
struct TTutorState;
struct TDate;

class TTutorPrint {
 public:
  // `owner`: the main window, which owns the preview and the sheets' view.
  TTutorPrint(QWidget& owner, TTutorScreen& screen, const TTutorState& state, TTextbook& textbook,
              const TDate& options);

  // By the print mode: 1 the summary sheets, 2 the page on display, 0 nothing.
  void PrintCurrent();
  // The sheets of the current topic's summary; nothing when there is no
  // current topic or it has no summary. A page count that is not an integer
  // raises EConvertError.
  void PrintHporaSheets();

 private:
  QWidget& FOwner;
  TTutorScreen& FScreen;
  const TTutorState& FState;
  TTextbook& FTextbook;
  const TDate& FOptions;
};

}  // namespace kv
