/*
 * Allow refills the budget for the time passed, up to perSecond, then spends one per command or
 * counts a drop.
 */
#include "CommandRate.h"

#include <algorithm>
#include <utility>

namespace kv {

bool TCommandRate::Allow(std::int64_t nowMs) {
  if (FLastMs >= 0 && nowMs > FLastMs)
    FBudget = std::min<double>(FPerSecond, FBudget + (nowMs - FLastMs) * FPerSecond / 1000.0);
  // A clock that steps back keeps the later mark.
  if (FLastMs < 0 || nowMs > FLastMs) FLastMs = nowMs;
  if (FBudget >= 1) {
    FBudget -= 1;
    return true;
  }
  ++FDropped;
  return false;
}

int TCommandRate::TakeDropped() { return std::exchange(FDropped, 0); }

}  // namespace kv
