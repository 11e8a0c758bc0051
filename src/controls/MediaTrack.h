// The media track bar's side of the player without Qt: the bar counts in
// the player's milliseconds, and grabbing or letting go of it raises a
// command with the bar's position.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// How often the bar follows the playing medium.
constexpr int kMediaTrackIntervalMs = 2500;

// A player's time in milliseconds as a bar position: never below 0, and a
// time beyond the bar's range (some 24 days) rests at its end.
int MediaTrackPosition(std::int64_t milliseconds);

// "media_track_down*N" when the bar is grabbed at N, "media_track_up*N" when let go at N.
std::string MediaTrackCommand(bool pressed, int position);

}  // namespace kv
