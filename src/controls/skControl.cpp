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

void MarkSurface(QWidget* control, const QColor& background) {
  control->setProperty("surface", !background.isValid()           ? QVariant()
                                  : background.lightness() < 128 ? QVariant("dark")
                                                                 : QVariant("light"));
}

}  // namespace kv
