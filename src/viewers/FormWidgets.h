// The widgets of a page's form model in the text-browser engine: each control
// is a real Qt widget laid over a placeholder picture in the page, so that it
// flows and scrolls with the text. The widgets show the model's state and
// write what the user changes back into it.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QTextBrowser;
class QUrl;
class QWidget;

namespace kv {

class TFormModel;

class TFormWidgets : public QObject {
  Q_OBJECT

 public:
  TFormWidgets(QTextBrowser* viewer, TFormModel& model);

  // Replaces the form controls of a page (UTF-8) by placeholder pictures
  // ("kvform:N"), fills the model and makes the widgets, the first
  // kMaxFormControls of them (one message says when there were more); the
  // previous page's controls go.
  std::string Prepare(std::string_view html);
  // The placeholder picture of control `index`: transparent, its widget's size.
  QImage Placeholder(int index) const;
  // Control `index` as it looks now, to stand in its place on paper.
  QImage Picture(int index) const;
  // Lays the widgets over their placeholders (after layout, scrolling, resizing).
  void Place();
  // Lays the page out again where controls changed size or visibility.
  void Relayout();
  // The widget of control `index` (none for hidden inputs and controls past the cap).
  QWidget* Widget(int index) const;
  // The name of control `index`'s placeholder picture in the page.
  static QUrl PlaceholderUrl(int index);

 private:
  void Clear();
  void Show(int index);
  void Lock(int index, bool locked);
  QSize PlaceholderSize(int index) const;
  // Hands the document the placeholder picture of control `index` as it is
  // now: the document keeps the pictures it loaded, and one set this way even
  // across pages.
  void Publish(int index);
  void FindPlaceholders();
  void Connect(int index);

  QTextBrowser* FViewer;
  TFormModel& FModel;
  std::vector<QPointer<QWidget>> FWidgets;  // by control index
  std::vector<int> FPositions;              // each placeholder's document position, -1 when the page has none
  bool FPositionsKnown = false;             // found once per page, again only when the text changes
  std::vector<QSize> FPublished;            // each placeholder's size as the document has it
  std::map<int, Qt::FocusPolicy> FLocked;   // controls made unchangeable, with the focus policy they had
  bool FShowing = false;                    // a widget is being set from the model: its signals are not the user's
};

}  // namespace kv
