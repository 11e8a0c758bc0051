/*
 * Checks two helpers behind a media position bar: MediaTrackPosition clamps a player time in
 * milliseconds into the bar's int range, and MediaTrackCommand builds the command sent when the
 * bar is grabbed or released.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "controls/MediaTrack.h"

namespace kv {
namespace {

TEST(MediaTrack, TimesBecomeBarPositionsWithinTheBarsRange) {
  // Negative times, including the int64 minimum, clamp to 0, and anything past INT_MAX clamps to
  // INT_MAX rather than wrapping.
  const struct {
    std::int64_t Ms;
    int Position;
  } cases[] = {
      {0, 0},
      {1500, 1500},
      {-1, 0},  // a player that knows no position yet
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
      {std::int64_t{std::numeric_limits<int>::max()} + 1, std::numeric_limits<int>::max()},
      {std::numeric_limits<std::int64_t>::min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MediaTrackPosition(c.Ms), c.Position) << c.Ms;
}

TEST(MediaTrack, GrabbingAndLettingGoRaiseTheBarsPosition) {
  EXPECT_EQ(MediaTrackCommand(true, 0), "media_track_down*0");
  EXPECT_EQ(MediaTrackCommand(true, 1250), "media_track_down*1250");
  EXPECT_EQ(MediaTrackCommand(false, 1250), "media_track_up*1250");
}

}  // namespace
}  // namespace kv
