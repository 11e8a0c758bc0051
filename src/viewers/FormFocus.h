// The keyboard and the mouse among a page's form controls, as in a browser:
// Tab and Shift+Tab go from control to control in the order of the page, the
// control that takes the keyboard is scrolled into view, and a click on a
// label's text chooses the label's control.
#pragma once

#include <QObject>

class QPoint;
class QTextBrowser;
class QWidget;

namespace kv {

class TFormWidgets;

class TFormFocus : public QObject {
  Q_OBJECT

 public:
  TFormFocus(QTextBrowser* viewer, TFormWidgets& widgets);
  // Takes the keys and focus of a control's widget.
  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool MoveFocus(const QWidget* from, bool forward);
  void ClickLabel(QPoint point);

  QTextBrowser* FViewer;
  // The viewer's viewport, known apart from the viewer: the filter sees its
  // events while the viewer is being destroyed, no longer a text browser.
  QWidget* FSurface;
  TFormWidgets& FWidgets;
};

}  // namespace kv
