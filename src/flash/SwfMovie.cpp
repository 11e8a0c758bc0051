#include "flash/SwfMovie.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <array>

#include "flash/SwfWriter.h"

namespace kv {

namespace {

// No movie of a textbook comes near this; a header claiming more is not
// believed, so that a few hostile bytes cannot make the player allocate gigabytes.
constexpr std::uint32_t kMaxMovieBytes = 64u << 20;
constexpr std::size_t kHeaderBytes = 8;
constexpr int kTagEnd = 0, kTagShowFrame = 1, kTagDoAction = 12, kTagFileAttributes = 69;
constexpr std::uint8_t kFileAttributesAs3 = 0x08;
// Where the frame agent lives: far above the levels a course movie loads into.
constexpr const char* kAgentLevel = "_level9999";
// Set on _level0 once the agent is asked for, so that a movie looping back
// to its first frame does not load it again.
constexpr const char* kAgentFlag = "kvFrameAgentLoaded";

std::uint32_t U32At(const TBytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

unsigned U16At(const TBytes& bytes, std::size_t at) { return bytes[at] | static_cast<unsigned>(bytes[at + 1]) << 8; }

TSwfRead Failure(const char* text) {
  TSwfRead read;
  read.Error = text;
  return read;
}

// The movie's body inflated to `length` bytes at most; shorter when the
// stream ends early or breaks off.
TBytes Inflated(const TBytes& file, std::size_t from, std::size_t length, bool& broken) {
  TBytes out;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    broken = true;
    return out;
  }
  stream.next_in = const_cast<Bytef*>(file.data() + from);
  stream.avail_in = static_cast<uInt>(file.size() - from);
  std::array<std::uint8_t, 1 << 16> chunk;
  int status = Z_OK;
  while (out.size() < length && status == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(std::min(chunk.size(), length - out.size()));
    status = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk.data(), stream.next_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // the file ends mid-stream
  }
  broken = status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR;
  inflateEnd(&stream);
  return out;
}

// LZMA as Flash keeps it (ZWS): after the 8-byte header, the packed length,
// the five bytes of coder properties and the raw stream. liblzma reads it as
// an ".lzma" file once the uncompressed size is put after the properties.
TBytes LzmaUnpacked(const TBytes& file, std::size_t length, bool& broken) {
  constexpr std::size_t kPropertiesAt = 12, kStreamAt = 17;
  TBytes out;
  broken = file.size() < kStreamAt;
  if (broken) return out;
  std::array<std::uint8_t, 13> header{};
  std::copy(file.begin() + kPropertiesAt, file.begin() + kStreamAt, header.begin());
  for (int i = 0; i < 8; ++i) header[5 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(length) >> (8 * i));
  lzma_stream stream = LZMA_STREAM_INIT;
  // The memory limit also refuses a dictionary size no real movie asks for.
  if (lzma_alone_decoder(&stream, 4 * static_cast<std::uint64_t>(kMaxMovieBytes)) != LZMA_OK) {
    broken = true;
    return out;
  }
  std::array<std::uint8_t, 1 << 16> chunk;
  lzma_ret status = LZMA_OK;
  auto feed = [&](const std::uint8_t* data, std::size_t size, bool last) {
    stream.next_in = data;
    stream.avail_in = size;
    while (status == LZMA_OK && out.size() < length && (stream.avail_in > 0 || last)) {
      stream.next_out = chunk.data();
      stream.avail_out = chunk.size();
      status = lzma_code(&stream, last ? LZMA_FINISH : LZMA_RUN);
      out.insert(out.end(), chunk.data(), stream.next_out);
      if (last && stream.avail_out == chunk.size() && status == LZMA_OK) break;  // nothing more comes out
    }
  };
  feed(header.data(), header.size(), false);
  feed(file.data() + kStreamAt, file.size() - kStreamAt, true);
  lzma_end(&stream);
  if (out.size() > length) out.resize(length);
  broken = status != LZMA_OK && status != LZMA_STREAM_END && status != LZMA_BUF_ERROR;
  return out;
}

// Reads the RECT, frame rate and frame count after the 8-byte header;
// returns where the first tag starts, or 0 when the header is cut short.
std::size_t ReadMovieHeader(const TBytes& body, TSwfInfo& info) {
  if (body.size() < kHeaderBytes + 1) return 0;
  const int bits = body[kHeaderBytes] >> 3;
  const std::size_t rectBytes = (5 + 4 * static_cast<std::size_t>(bits) + 7) / 8;
  const std::size_t tagsAt = kHeaderBytes + rectBytes + 4;
  if (body.size() < tagsAt) return 0;
  std::array<int, 4> values{};
  std::size_t bit = 5;
  for (int& value : values) {
    std::uint32_t raw = 0;
    for (int i = 0; i < bits; ++i, ++bit)
      raw = raw << 1 | ((body[kHeaderBytes + bit / 8] >> (7 - bit % 8)) & 1);
    value = static_cast<int>(raw);
    // A field of `bits` bits with its top bit set is negative.
    if (bits > 0 && ((raw >> (bits - 1)) & 1)) value = static_cast<int>(std::int64_t{raw} - (std::int64_t{1} << bits));
  }
  info.WidthTwips = values[1] - values[0];
  info.HeightTwips = values[3] - values[2];
  const std::size_t rateAt = kHeaderBytes + rectBytes;
  info.FrameRate = body[rateAt + 1] + body[rateAt] / 256.0;
  info.FrameCount = static_cast<int>(U16At(body, rateAt + 2));
  return tagsAt;
}

struct TTag {
  int Code = 0;
  std::size_t At = 0;      // where the tag's header starts
  std::size_t DataAt = 0;  // where its data starts
  std::size_t Length = 0;
};

// Visits the main timeline's tags in order until the visitor says stop, the
// End tag, or a tag that does not fit in the body.
template <typename TVisit>
void WalkTags(const TBytes& body, std::size_t from, TVisit&& visit) {
  std::size_t at = from;
  while (at + 2 <= body.size()) {
    TTag tag;
    tag.At = at;
    const unsigned codeAndLength = U16At(body, at);
    tag.Code = static_cast<int>(codeAndLength >> 6);
    tag.Length = codeAndLength & 0x3F;
    tag.DataAt = at + 2;
    if (tag.Length == 0x3F) {
      if (tag.DataAt + 4 > body.size()) return;
      tag.Length = U32At(body, tag.DataAt);
      tag.DataAt += 4;
    }
    if (tag.Length > body.size() - tag.DataAt) return;
    if (!visit(tag) || tag.Code == kTagEnd) return;
    at = tag.DataAt + tag.Length;
  }
}

// Frame 1's extra action: load the agent into its level, once.
TSwfActions AgentLoader(const std::string& agentUrl) {
  TSwfActions actions;
  const auto loaded = actions.NewLabel();
  actions.Push({kAgentFlag}).GetVariable().If(loaded);
  actions.Push({kAgentFlag, 1}).SetVariable();
  actions.GetUrl(agentUrl, kAgentLevel);
  actions.Mark(loaded);
  return actions;
}

}  // namespace

TSwfRead ReadSwf(const TBytes& file) {
  if (file.empty()) return Failure("файл пуст");
  if (file.size() < 3 || file[1] != 'W' || file[2] != 'S' || (file[0] != 'F' && file[0] != 'C' && file[0] != 'Z'))
    return Failure("файл не является роликом Flash");
  if (file.size() < kHeaderBytes) return Failure("ролик повреждён: заголовок обрезан");
  const std::uint32_t length = U32At(file, 4);
  if (length > kMaxMovieBytes) return Failure("ролик слишком велик: больше 64 МБ после распаковки");
  if (length < kHeaderBytes) return Failure("ролик повреждён: неверная длина в заголовке");

  TSwfInfo info;
  info.Version = file[3];
  info.Compression = static_cast<char>(file[0]);
  TBytes body(file.begin(), file.begin() + kHeaderBytes);
  body[0] = 'F';
  if (info.Compression == 'F') {
    if (file.size() < length) return Failure("ролик повреждён: файл обрезан");
    body.insert(body.end(), file.begin() + kHeaderBytes, file.begin() + length);
  } else {
    bool broken = false;
    const TBytes unpacked = info.Compression == 'C' ? Inflated(file, kHeaderBytes, length - kHeaderBytes, broken)
                                                    : LzmaUnpacked(file, length - kHeaderBytes, broken);
    if (broken) return Failure("ролик повреждён: сжатые данные не читаются");
    if (unpacked.size() < length - kHeaderBytes) return Failure("ролик повреждён: файл обрезан");
    body.insert(body.end(), unpacked.begin(), unpacked.end());
  }

  const std::size_t tagsAt = ReadMovieHeader(body, info);
  if (tagsAt == 0) return Failure("ролик повреждён: заголовок обрезан");
  // Flash reads FileAttributes as the first tag; looking on to the first
  // frame's end also finds it behind a tag some tools put before it.
  WalkTags(body, tagsAt, [&](const TTag& tag) {
    if (tag.Code == kTagFileAttributes && tag.Length > 0)
      info.ActionScript3 = (body[tag.DataAt] & kFileAttributesAs3) != 0;
    return tag.Code != kTagShowFrame;
  });

  TSwfRead read;
  read.Info = info;
  read.Body = std::move(body);
  return read;
}

TBytes AddFrameAgent(const TSwfRead& movie, const std::string& agentUrl) {
  if (!movie.Info || movie.Info->ActionScript3) return movie.Body;
  TSwfInfo info;
  const std::size_t tagsAt = ReadMovieHeader(movie.Body, info);
  if (tagsAt == 0) return movie.Body;
  // Before the first frame is shown; a movie with no frame gets it before its End.
  std::size_t insertAt = 0;
  WalkTags(movie.Body, tagsAt, [&](const TTag& tag) {
    if (tag.Code != kTagShowFrame && tag.Code != kTagEnd) return true;
    insertAt = tag.At;
    return false;
  });
  if (insertAt == 0) return movie.Body;

  TBytes code = AgentLoader(agentUrl).Bytes();
  code.push_back(0);
  const TBytes action = SwfTag(kTagDoAction, code);

  TBytes served(movie.Body.begin(), movie.Body.begin() + static_cast<std::ptrdiff_t>(insertAt));
  served.insert(served.end(), action.begin(), action.end());
  served.insert(served.end(), movie.Body.begin() + static_cast<std::ptrdiff_t>(insertAt), movie.Body.end());
  const auto length = static_cast<std::uint32_t>(served.size());
  for (int i = 0; i < 4; ++i) served[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return served;
}

TBytes MakeFrameAgent() {
  // The agent keeps, on its own timeline, the frame _level0 showed last (f),
  // how many of the agent's frames in a row it has not moved (still) and
  // whether it plays (p): a movie whose frame stays put for two frames has
  // stopped. Every level runs at the main movie's rate, so a playing movie
  // moves on each of the agent's frames.
  TSwfActions code;
  for (const char* name : {"f", "still", "c"}) code.Push({name, 0}).SetVariable();
  // A movie starts playing: it counts as playing from the first answer on,
  // until its frame has stood still for two frames.
  code.Push({"p", 1}).SetVariable();

  TSwfActions tick;
  const auto same = tick.NewLabel(), done = tick.NewLabel();
  tick.Push({"c", "_level0"}).GetVariable().Push({"_currentframe"}).GetMember().SetVariable();
  tick.Push({"c"}).GetVariable().Push({"f"}).GetVariable().Equals().If(same);
  tick.Push({"p", 1}).SetVariable().Push({"still", 0}).SetVariable().Jump(done);
  tick.Mark(same);
  tick.Push({"still", "still"}).GetVariable().Push({1}).Add().SetVariable();
  tick.Push({"still"}).GetVariable().Push({2}).Less().If(done);
  tick.Push({"p", 0}).SetVariable();
  tick.Mark(done);
  tick.Push({"f", "c"}).GetVariable().SetVariable();
  code.Push({"onEnterFrame"}).DefineFunction("", {}, tick).SetVariable();

  // After a command the state is known at once, without waiting for a frame.
  auto settle = [](TSwfActions& body, bool playing) {
    body.Push({"p", playing ? 1 : 0}).SetVariable().Push({"still", playing ? 0 : 2}).SetVariable();
    body.Push({"f", "_level0"}).GetVariable().Push({"_currentframe"}).GetMember().SetVariable();
  };
  auto level0Call = [](TSwfActions& body, const char* method, bool withFrame) {
    if (withFrame) body.Push({"frame"}).GetVariable().Push({1});
    else body.Push({0});
    body.Push({"_level0"}).GetVariable().Push({method}).CallMethod().Pop();
  };
  TSwfActions gotoFrame, play, stop, state;
  level0Call(gotoFrame, "gotoAndStop", true);
  settle(gotoFrame, false);
  level0Call(play, "play", false);
  settle(play, true);
  level0Call(stop, "stop", false);
  settle(stop, false);
  state.Push({"_level0"}).GetVariable().Push({"_currentframe"}).GetMember();
  state.Push({" "}).Add().Push({"p"}).GetVariable().Add().Return();

  // ExternalInterface.addCallback(name, null, function).
  code.Push({"ei", "flash"}).GetVariable().Push({"external"}).GetMember().Push({"ExternalInterface"}).GetMember();
  code.SetVariable();
  auto expose = [&code](const char* name, const std::vector<std::string>& parameters, const TSwfActions& body) {
    code.DefineFunction("", parameters, body).Push({nullptr, name, 3, "ei"}).GetVariable();
    code.Push({"addCallback"}).CallMethod().Pop();
  };
  expose("kvGoto", {"frame"}, gotoFrame);
  expose("kvPlay", {}, play);
  expose("kvStop", {}, stop);
  expose("kvState", {}, state);
  code.Stop();

  TSwfWriter agent(8, 1, 1, 12);
  agent.DoAction(code);
  agent.ShowFrame();
  return agent.Finish();
}

}  // namespace kv
