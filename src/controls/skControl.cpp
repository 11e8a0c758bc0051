#include "skControl.h"

#include <QWidget>

namespace kv {

bool TSkControl::ApplyKey(const std::string&, const std::string&, TControlContext&) { return false; }

RHelpAction TSkControl::FireAction(TControlContext&) { return {}; }

RHelpAction TSkControl::KeyUpAction(int, TControlContext&) { return {}; }

RHelpAction ActionAt(const std::string& text, const QWidget* control) {
  const QPoint corner = control->mapToGlobal(QPoint(0, 0));
  return RHelpAction{text, control->height(), corner.x(), corner.y()};
}

}  // namespace kv
