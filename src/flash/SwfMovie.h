// Reading Flash movies (SWF files) and preparing them for the player: what a
// movie's header says, and the served copy that lets the player drive the
// movie's timeline. Std-only: tested and fuzzed without Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

using TBytes = std::vector<std::uint8_t>;

struct TSwfInfo {
  int Version = 0;
  char Compression = 'F';       // 'F' none, 'C' zlib, 'Z' LZMA
  int FrameCount = 0;
  double FrameRate = 0;
  int WidthTwips = 0, HeightTwips = 0;
  bool ActionScript3 = false;   // from the FileAttributes tag
};

struct TSwfRead {
  std::optional<TSwfInfo> Info;   // empty when the file is not a movie we can read
  std::string Error;              // why not, in words for the user (UTF-8)
  TBytes Body;                    // the uncompressed movie, header included, as an FWS file
};

// Reads a whole file's bytes. Never throws; bounded in memory for hostile headers.
TSwfRead ReadSwf(const TBytes& file);

// The movie as the player serves it: an ActionScript 1/2 movie gains, on its
// first frame, a call that loads the frame agent (agentUrl) into _level9999
// once; other movies come back unchanged (uncompressed). A movie ReadSwf
// could not read comes back empty.
TBytes AddFrameAgent(const TSwfRead& movie, const std::string& agentUrl);

// The frame agent: a tiny SWF 8 movie whose first frame registers the
// ExternalInterface callbacks that drive _level0's timeline:
//   kvGoto(frame)  gotoAndStop(frame), 1-based;   kvPlay()  play();   kvStop()  stop();
//   kvState()      "FRAME PLAYING" with FRAME 1-based and PLAYING 0 or 1.
// PLAYING is 1 from the start and while _level0's frame moved in the agent's
// last two frames, and follows kvGoto, kvPlay and kvStop at once.
TBytes MakeFrameAgent();

}  // namespace kv
