/*
 * Gives the base control its do-nothing defaults and the helpers the controls share: an action
 * record placed at a widget's screen corner, the search for the widget that takes the keyboard,
 * and the light or dark surface mark.
 */
#include "skControl.h"

#include <QColor>
#include <QWidget>

namespace kv {

bool TSkControl::ApplyKey(const std::string&, const std::string&, TControlContext&) { return false; }

RHelpAction TSkControl::FireAction(TControlContext&) { return {}; }

RHelpAction TSkControl::KeyUpAction(int, TControlContext&) { return {}; }

RHelpAction ActionAt(const std::string& text, const QWidget* control) {
  const QPoint corner = control->mapToGlobal(QPoint(0, 0));
  return RHelpAction{text, control->height(), corner.x(), corner.y()};
}

QWidget* KeyboardPartOf(QWidget* control) {
  // A control that takes tab focus is its own keyboard part; otherwise its child widgets are
  // searched depth first, in child order, and the first match wins.
  if (control->focusPolicy() & Qt::TabFocus) return control;
  for (QObject* child : control->children()) {
    auto* part = qobject_cast<QWidget*>(child);
    // A control inside a container is no part of it, nor a window it opens.
    if (!part || part->isWindow() || dynamic_cast<TSkControl*>(part)) continue;
    if (QWidget* found = KeyboardPartOf(part)) return found;
  }
  return nullptr;
}

void MarkSurface(QWidget* control, const QColor& background) {
  control->setProperty("surface", !background.isValid()           ? QVariant()
                                  : background.lightness() < 128 ? QVariant("dark")
                                                                 : QVariant("light"));
}

}  // namespace kv
