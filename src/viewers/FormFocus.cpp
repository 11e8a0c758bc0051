#include "FormFocus.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>

#include "FormWidgets.h"

namespace kv {

TFormFocus::TFormFocus(QTextBrowser* viewer, TFormWidgets& widgets)
    : QObject(viewer), FViewer(viewer), FSurface(viewer->viewport()), FWidgets(widgets) {
  FSurface->installEventFilter(this);
}

void TFormFocus::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool TFormFocus::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonRelease && type != QEvent::FocusIn && type != QEvent::KeyPress) return false;
  if (watched == FSurface) {
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      ClickLabel(static_cast<QMouseEvent*>(event)->position().toPoint());
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (type == QEvent::FocusIn) {
    FWidgets.ScrollTo(FWidgets.IndexOf(widget));
    return false;
  }
  if (type != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key->key() == Qt::Key_Tab) return MoveFocus(widget, true);
  if (key->key() == Qt::Key_Backtab) return MoveFocus(widget, false);
  return false;
}

// After the page's last control (or before its first) the keyboard leaves
// the page the way it would leave any widget.
bool TFormFocus::MoveFocus(const QWidget* from, bool forward) {
  const int step = forward ? 1 : -1;
  for (int index = FWidgets.IndexOf(from) + step; index >= 0 && index < FWidgets.Count(); index += step) {
    if (!FWidgets.TakesFocus(index)) continue;
    // Shown first: a widget out of view is hidden and cannot take the keyboard.
    FWidgets.ScrollTo(index);
    FWidgets.Widget(index)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

void TFormFocus::ClickLabel(QPoint point) {
  // A drag that selected text, or a link, is no click on a label.
  if (FViewer->textCursor().hasSelection() || !FViewer->anchorAt(point).isEmpty()) return;
  const QPointF inDocument = point + QPointF(FViewer->horizontalScrollBar()->value(),
                                             FViewer->verticalScrollBar()->value());
  const int position = FViewer->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
  if (position < 0) return;
  const int index = FWidgets.LabelledControl(position);
  if (index < 0 || !FWidgets.TakesFocus(index)) return;
  QWidget* widget = FWidgets.Widget(index);
  FWidgets.ScrollTo(index);
  widget->setFocus(Qt::MouseFocusReason);
  // A label clicks a box or a button; it only brings the keyboard to the rest.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
}

}  // namespace kv
