// The widgets of a page's form model in the text-browser engine: each control
// is a real Qt widget laid over a placeholder picture in the page, so that it
// flows and scrolls with the text. The widgets show the model's state and
// write what the user changes back into it.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTextBrowser;
class QUrl;
class QWidget;

namespace kv {

class TFormFocus;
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
  // The zoom of the page: the controls' fonts grow with it, their placeholders
  // stay the size that the zoomed page draws as the widget's.
  void SetZoom(double zoom);

  int Count() const { return static_cast<int>(FWidgets.size()); }
  // The index of `widget` among the page's controls; -1 when it is none of them.
  int IndexOf(const QWidget* widget) const;
  // Whether control `index` can take the keyboard: shown, enabled and not locked.
  bool TakesFocus(int index) const;
  // Scrolls the page as little as it takes to show control `index` whole.
  void ScrollTo(int index);
  // The control that the label whose text covers document `position` chooses; -1 when none does.
  int LabelledControl(int position);

 private:
  void Clear();
  void DropWidgets();
  void MakeWidgets();
  void Show(int index);
  void Lock(int index, bool locked);
  QSize PlaceholderSize(int index) const;
  // Hands the document the placeholder picture of control `index` as it is
  // now: the document keeps the pictures it loaded, and one set this way even
  // across pages.
  void Publish(int index);
  void FindPlaceholders();
  void Connect(int index);
  std::optional<QRect> ControlRect(int index);

  QTextBrowser* FViewer;
  TFormModel& FModel;
  std::vector<QPointer<QWidget>> FWidgets;  // by control index
  std::vector<int> FPositions;              // each placeholder's document position, -1 when the page has none
  bool FPositionsKnown = false;             // found once per page, again only when the text changes
  std::vector<QSize> FPublished;            // each placeholder's size as the document has it
  std::map<int, Qt::FocusPolicy> FLocked;   // controls made unchangeable, with the focus policy they had
  bool FShowing = false;                    // a widget is being set from the model: its signals are not the user's
  std::vector<int> FLabelControls;          // by label index: the control it chooses, -1 for none
  std::vector<int> FLabelStarts;            // by label index: the document position of its text, -1 when unseen
  std::vector<int> FLabelEnds;              // by label index: where its text ends, -1 when that is unseen
  TFormFocus* FFocus;
  double FZoom = 1.0;
};

}  // namespace kv
