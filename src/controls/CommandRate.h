// How many commands a movie may send: a movie that sends FSCommands on every
// frame, several at a time, must not bury the player under them. Commands
// pass while the budget lasts; the budget refills steadily, and what goes
// beyond it is dropped and counted.
#pragma once

#include <cstdint>

namespace kv {

class TCommandRate {
 public:
  // At most perSecond commands a second, with bursts of up to perSecond.
  explicit TCommandRate(int perSecond) : FPerSecond(perSecond), FBudget(perSecond) {}
  // Whether a command sent at nowMs (a steady clock) may run.
  bool Allow(std::int64_t nowMs);
  // Commands dropped since the last call.
  int TakeDropped();

 private:
  int FPerSecond;
  double FBudget;
  std::int64_t FLastMs = -1;
  int FDropped = 0;
};

}  // namespace kv
