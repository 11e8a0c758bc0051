// make_test_movies FOLDER: writes the Flash movies the tests play, good and
// bad, into FOLDER. They are made at build time from code, never stored.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestMovies.h"
#include "flash/SwfWriter.h"

namespace {

using namespace kv;
using namespace kv::testmovies;

// Full-stage rectangles, one per colour, as characters 1..count.
void DefineColourCards(TSwfWriter& movie, int count) {
  // The stage in twips, 20 to a pixel, so each card covers the whole stage.
  const int w = kWidth * 20, h = kHeight * 20;
  for (int frame = 0; frame < count; ++frame)
    movie.DefineShape(frame + 1, FrameColour(frame), {{{0, 0}, {w, 0}, {w, h}, {0, h}}});
}

// Each frame places card frame + 1 at depth 1. The last argument is false only for frame 0, the
// first placement at that depth.
void ShowCard(TSwfWriter& movie, int frame) { movie.PlaceObject(frame + 1, 1, {}, frame > 0); }

// The version is the only thing that differs between frames.swf and v8.swf, so both hold the same
// frames, command and stop.
TBytes Frames(int version) {
  TSwfWriter movie(version, kWidth, kHeight, kFrameRate);
  movie.BackgroundColor({255, 255, 255});
  DefineColourCards(movie, kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    ShowCard(movie, frame);
    // The FSCommand and the stop() go into the frame before its ShowFrame, so they belong to
    // frames kCommandFrame and kFrames - 1.
    if (frame == kCommandFrame) movie.DoAction(TSwfActions().FsCommand(kCommand, kCommandArguments));
    if (frame == kFrames - 1) movie.DoAction(TSwfActions().Stop());
    movie.ShowFrame();
  }
  return movie.Finish();
}

TBytes Loop() {
  TSwfWriter movie(6, kWidth, kHeight, kFrameRate);
  DefineColourCards(movie, kLoopFrames);
  for (int frame = 0; frame < kLoopFrames; ++frame) {
    ShowCard(movie, frame);
    movie.ShowFrame();
  }
  return movie.Finish();
}

TBytes Flood() {
  // After its last frame, flood.swf starts over, since it has no stop(). That gives kFloodPerFrame
  // commands on every frame, round after round.
  constexpr int kFloodFrames = 30;
  TSwfWriter movie(6, kWidth, kHeight, kFloodFrameRate);
  DefineColourCards(movie, kFloodFrames);
  for (int frame = 0; frame < kFloodFrames; ++frame) {
    ShowCard(movie, frame);
    TSwfActions commands;
    // The argument "frame.i" makes each command in the movie unique, for example "3.4" for the
    // fifth command of frame 3.
    for (int i = 0; i < kFloodPerFrame; ++i) commands.FsCommand("nil", std::to_string(frame) + "." + std::to_string(i));
    movie.DoAction(commands);
    movie.ShowFrame();
  }
  return movie.Finish();
}

// A movie of the newer script (ActionScript 3) with no script at all: its
// frames play in an emulator that cannot run the script.
TBytes As3() {
  TSwfWriter movie(10, kWidth, kHeight, kFrameRate);
  // The file attributes make ReadSwf report ActionScript3 for this movie, as the header test
  // expects.
  movie.FileAttributes(true);
  DefineColourCards(movie, kLoopFrames);
  for (int frame = 0; frame < kLoopFrames; ++frame) {
    ShowCard(movie, frame);
    movie.ShowFrame();
  }
  return movie.Finish();
}

// Bytes with no meaning, the same on every build.
TBytes Junk() {
  TBytes junk(4096);
  // A fixed seed and a fixed linear congruential step give the same 4096 bytes on every run. Each
  // byte takes bits 16..23 of the state.
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : junk) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return junk;
}

// False if the file cannot be opened or written, since a failed stream stays failed through write
// and flush.
bool Write(const std::filesystem::path& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

// Exits with 2 on wrong usage, 1 on the first file that cannot be written, and 0 when all are
// written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_movies FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // A failure to create the folder is not reported here. It shows up as the first write that
  // fails.
  std::filesystem::create_directories(folder, error);
  // The SWF 6 movie is made once and reused for its zlib, LZMA and truncated copies, so all of
  // them share one body.
  const TBytes frames = Frames(6);
  const std::pair<const char*, TBytes> files[] = {
      {"frames.swf", frames},
      {"loop.swf", Loop()},
      {"flood.swf", Flood()},
      {"compressed.swf", PackSwf(frames, TSwfPacking::Zlib)},
      {"lzma.swf", PackSwf(frames, TSwfPacking::Lzma)},
      {"as3.swf", As3()},
      {"empty.swf", {}},
      {"truncated.swf", TBytes(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2))},
      {"junk.swf", Junk()},
      {"v8.swf", Frames(8)},
  };
  for (const auto& [name, bytes] : files) {
    if (Write(folder / name, bytes)) continue;
    std::fprintf(stderr, "make_test_movies: cannot write %s\n", (folder / name).c_str());
    return 1;
  }
  return 0;
}
