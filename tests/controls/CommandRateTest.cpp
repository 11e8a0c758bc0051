#include <gtest/gtest.h>

#include "controls/CommandRate.h"

namespace kv {
namespace {

TEST(CommandRate, PassesABurstThenRefillsSteadily) {
  TCommandRate rate(10);
  int passed = 0;
  for (int i = 0; i < 25; ++i) passed += rate.Allow(1000);
  EXPECT_EQ(passed, 10);
  EXPECT_EQ(rate.TakeDropped(), 15);
  EXPECT_EQ(rate.TakeDropped(), 0);
  // A tenth of a second later one more may pass, and no more.
  EXPECT_TRUE(rate.Allow(1100));
  EXPECT_FALSE(rate.Allow(1100));
  // After a long pause the budget is full again, never more.
  passed = 0;
  for (int i = 0; i < 25; ++i) passed += rate.Allow(60000);
  EXPECT_EQ(passed, 10);
}

TEST(CommandRate, AClockGoingBackwardsGivesNothingExtra) {
  TCommandRate rate(2);
  EXPECT_TRUE(rate.Allow(5000));
  EXPECT_TRUE(rate.Allow(5000));
  EXPECT_FALSE(rate.Allow(1000));
  EXPECT_FALSE(rate.Allow(5000));
}

}  // namespace
}  // namespace kv
