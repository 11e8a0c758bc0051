// What the generated test movies hold, for the generator and for the tests
// that play them. Frames are counted from 0 here.
#pragma once

#include "flash/SwfWriter.h"

namespace kv::testmovies {

// frames.swf (and its compressed, LZMA and SWF 8 copies): one colour per
// frame, an FSCommand on one frame, stop() on the last.
constexpr int kFrames = 24;
constexpr double kFrameRate = 12;
constexpr int kWidth = 320, kHeight = 240;
constexpr int kCommandFrame = 4;
constexpr const char* kCommand = "html_load";
constexpr const char* kCommandArguments = "main*p2.htm";
// loop.swf: this many frames, round and round.
constexpr int kLoopFrames = 12;
// flood.swf: this many FSCommands "nil" on every frame, at this rate, for ever.
constexpr int kFloodPerFrame = 5;
constexpr double kFloodFrameRate = 60;

// The colour that fills frame `frame`: hues a quarter of a turn apart from
// one frame to the next, shifted a little on each round, so that
// neighbouring frames and frames far apart all differ.
inline TRgba FrameColour(int frame) {
  const int hue = (frame * 90 + (frame / 4) * 15) % 360;
  const int sector = hue / 60, rise = (hue % 60) * 255 / 60;
  const std::uint8_t up = static_cast<std::uint8_t>(rise), down = static_cast<std::uint8_t>(255 - rise);
  switch (sector) {
    case 0: return {255, up, 0};
    case 1: return {down, 255, 0};
    case 2: return {0, 255, up};
    case 3: return {0, down, 255};
    case 4: return {up, 0, 255};
    default: return {255, 0, down};
  }
}

}  // namespace kv::testmovies
