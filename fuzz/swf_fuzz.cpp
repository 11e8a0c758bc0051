// The input is a file named .swf: it is read as a Flash movie and prepared
// for serving. Whatever it holds, reading ends with a movie or a reason, and a
// movie gaining the frame agent stays a movie of the same frames.
#include <cstdint>
#include <cstdlib>

#include "flash/SwfMovie.h"

namespace {

std::uint32_t LengthField(const kv::TBytes& body) {
  return static_cast<std::uint32_t>(body[4]) | static_cast<std::uint32_t>(body[5]) << 8 |
         static_cast<std::uint32_t>(body[6]) << 16 | static_cast<std::uint32_t>(body[7]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kv::TSwfRead read = kv::ReadSwf(kv::TBytes(data, data + size));
  const kv::TBytes served = kv::AddFrameAgent(read, "kvmovie://movie/agent.swf");
  if (!read.Info) {
    if (read.Error.empty() || !served.empty()) std::abort();
    return 0;
  }
  if (read.Body.size() < 8 || read.Body[0] != 'F' || LengthField(read.Body) != read.Body.size()) std::abort();
  const kv::TSwfRead again = kv::ReadSwf(served);
  if (!again.Info || again.Info->FrameCount != read.Info->FrameCount || again.Body != served) std::abort();
  if (again.Info->ActionScript3 != read.Info->ActionScript3) std::abort();
  return 0;
}
