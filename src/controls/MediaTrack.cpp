/*
 * Clamps player times to bar positions and builds the grab and release commands.
 */
#include "MediaTrack.h"

#include <algorithm>
#include <limits>

namespace kv {

// Example: -5 gives 0; 3,000,000,000 gives 2,147,483,647.
int MediaTrackPosition(std::int64_t milliseconds) {
  return static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
}

std::string MediaTrackCommand(bool pressed, int position) {
  return (pressed ? "media_track_down*" : "media_track_up*") + std::to_string(position);
}

}  // namespace kv
