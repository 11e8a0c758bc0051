#include "skControl.h"

namespace kv {

bool TSkControl::ApplyKey(const std::string&, const std::string&, TControlContext&) { return false; }

RHelpAction TSkControl::FireAction(TControlContext&) { return {}; }

RHelpAction TSkControl::KeyUpAction(int, TControlContext&) { return {}; }

}  // namespace kv
