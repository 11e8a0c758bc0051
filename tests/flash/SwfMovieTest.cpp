/*
 * Tests the SWF reader, the frame-agent insertion and the SWF writer against movies that
 * make_test_movies writes into the KV_TEST_MOVIES folder. MovieFile loads those files. Tags splits
 * an uncompressed body into its main-timeline tags, and ExpectWellFormed walks AVM1 action bytes,
 * so the tests can look inside what AddFrameAgent and TSwfActions produce. Every AddFrameAgent
 * call is given the TSwfRead that ReadSwf returned, and its output is read back through ReadSwf.
 */
#include "flash/SwfMovie.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TestMovies.h"
#include "flash/SwfWriter.h"

namespace kv {
namespace {

constexpr const char* kAgentUrl = "kvmovie://movie/agent.swf";

// A file that cannot be opened reads as no bytes, which ReadSwf then refuses as empty.
TBytes MovieFile(const std::string& name) {
  std::ifstream in(std::string(KV_TEST_MOVIES) + "/" + name, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), {});
}

// One tag as Tags found it: its code and its data, without the tag header.
struct TTagSeen {
  int Code;
  TBytes Data;
};

// The main timeline's tags of an uncompressed movie, End included.
std::vector<TTagSeen> Tags(const TBytes& body) {
  std::vector<TTagSeen> tags;
  // Skips the 8 bytes of signature, version and length, then the stage rectangle, whose first 5
  // bits give the bit width of each of its four fields, then 4 bytes of frame rate and frame
  // count. For example, a width of 15 gives 5 + 60 = 65 bits, 9 bytes, so the tags start at 8 + 9
  // + 4 = 21.
  std::size_t at = 8 + (5 + 4 * (body.at(8) >> 3) + 7) / 8 + 4;
  while (at + 2 <= body.size()) {
    // A tag header is 16 bits little-endian: the code in the upper 10 bits, a short length in the
    // lower 6.
    const unsigned head = body[at] | body[at + 1] << 8;
    std::size_t length = head & 0x3F, data = at + 2;
    // A short length of 0x3F means the real length follows as 4 more little-endian bytes.
    if (length == 0x3F) {
      length = body.at(data) | body.at(data + 1) << 8 | body.at(data + 2) << 16 | std::size_t{body.at(data + 3)} << 24;
      data += 4;
    }
    // A tag that would run past the body ends the list without being recorded.
    if (data + length > body.size()) break;
    tags.push_back({static_cast<int>(head >> 6), TBytes(body.begin() + data, body.begin() + data + length)});
    // Code 0 is End: it is recorded and ends the walk, so bytes after it are never read as tags.
    if (head >> 6 == 0) break;
    at = data + length;
  }
  return tags;
}

// Counts every match, overlapping ones included, because the search resumes one byte past each
// match's start.
int Count(const TBytes& bytes, const std::string& text) {
  int count = 0;
  for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), text.begin(), text.end())) != bytes.end(); ++at)
    ++count;
  return count;
}

// Checks AVM1 code the way a player walks it: every action fits, and every
// branch and function body ends on an action's start.
void ExpectWellFormed(const TBytes& code) {
  std::vector<std::size_t> starts;
  std::vector<std::pair<std::size_t, std::ptrdiff_t>> branches;  // target from the branch's end
  std::vector<std::size_t> bodyEnds;
  std::size_t at = 0;
  // Actions below 0x80 are one byte; from 0x80 up, two little-endian bytes after the code give the
  // length of the data that follows.
  while (at < code.size()) {
    starts.push_back(at);
    const std::uint8_t action = code[at];
    std::size_t next = at + 1;
    if (action >= 0x80) {
      // An ASSERT here returns from this helper only, so the checks after the loop are skipped for
      // truncated code.
      ASSERT_LE(at + 3, code.size());
      next = at + 3 + (code[at + 1] | code[at + 2] << 8);
      ASSERT_LE(next, code.size()) << "action " << int(action) << " at " << at << " runs past the end";
      // For the two branch actions, the signed 16-bit offset in the data is counted from the end
      // of the branch action itself.
      if (action == 0x99 || action == 0x9D)
        branches.push_back({next, static_cast<std::int16_t>(code[at + 3] | code[at + 4] << 8)});
      // The last two bytes of this action's record give the size of the function body that follows
      // it, so the body must end on an action's start.
      if (action == 0x9B) bodyEnds.push_back(next + (code[next - 2] | code[next - 1] << 8));
    }
    at = next;
  }
  // The end of the code counts as a start, so a branch or a body may end exactly at the last byte.
  starts.push_back(code.size());
  for (auto [from, offset] : branches)
    EXPECT_NE(std::find(starts.begin(), starts.end(), from + offset), starts.end()) << "branch from " << from;
  for (std::size_t end : bodyEnds) EXPECT_NE(std::find(starts.begin(), starts.end(), end), starts.end());
}

// What ReadSwf must report for one good test movie. Compression is the signature's first letter.
struct TGoodMovie {
  const char* Name;
  char Compression;
  int Version;
  int Frames;
  bool As3;
};

TEST(SwfMovie, ReadsTheHeaderOfEachKindOfMovie) {
  const TGoodMovie movies[] = {
      {"frames.swf", 'F', 6, testmovies::kFrames, false},     {"compressed.swf", 'C', 6, testmovies::kFrames, false},
      {"lzma.swf", 'Z', 6, testmovies::kFrames, false},       {"v8.swf", 'F', 8, testmovies::kFrames, false},
      {"loop.swf", 'F', 6, testmovies::kLoopFrames, false},   {"as3.swf", 'F', 10, testmovies::kLoopFrames, true},
  };
  for (const TGoodMovie& movie : movies) {
    SCOPED_TRACE(movie.Name);
    const TSwfRead read = ReadSwf(MovieFile(movie.Name));
    ASSERT_TRUE(read.Info) << read.Error;
    EXPECT_EQ(read.Info->Compression, movie.Compression);
    EXPECT_EQ(read.Info->Version, movie.Version);
    EXPECT_EQ(read.Info->FrameCount, movie.Frames);
    EXPECT_EQ(read.Info->ActionScript3, movie.As3);
    EXPECT_DOUBLE_EQ(read.Info->FrameRate, testmovies::kFrameRate);
    EXPECT_EQ(read.Info->WidthTwips, testmovies::kWidth * 20);
    EXPECT_EQ(read.Info->HeightTwips, testmovies::kHeight * 20);
    // The body is always handed back in uncompressed form, whatever the file's compression.
    EXPECT_EQ(read.Body[0], 'F');
  }
  // flood.swf runs at its own frame rate, so it is checked apart from the table.
  EXPECT_DOUBLE_EQ(ReadSwf(MovieFile("flood.swf")).Info->FrameRate, testmovies::kFloodFrameRate);
}

TEST(SwfMovie, CompressedMoviesUnpackToTheSameBody) {
  const TBytes plain = MovieFile("frames.swf");
  // An uncompressed file comes back as its own body, byte for byte.
  EXPECT_EQ(ReadSwf(plain).Body, plain);
  EXPECT_EQ(ReadSwf(MovieFile("compressed.swf")).Body, plain);
  EXPECT_EQ(ReadSwf(MovieFile("lzma.swf")).Body, plain);
}

// Overwrites bytes 4..7, the header's little-endian length of the uncompressed movie.
TBytes WithLength(TBytes file, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) file.at(4 + i) = static_cast<std::uint8_t>(length >> (8 * i));
  return file;
}

TBytes Cut(const TBytes& file, std::size_t size) { return TBytes(file.begin(), file.begin() + size); }

TEST(SwfMovie, RefusesBadFilesWithAReason) {
  const TBytes plain = MovieFile("frames.swf");
  const TBytes zlib = MovieFile("compressed.swf");
  const TBytes lzma = MovieFile("lzma.swf");
  TBytes garbledZlib = zlib;
  // Every byte after the 8-byte header is overwritten with a pattern, so the zlib stream no longer
  // decodes.
  for (std::size_t i = 8; i < garbledZlib.size(); ++i) garbledZlib[i] = static_cast<std::uint8_t>(i * 7);
  TBytes hugeDictionary = lzma;
  // These four bytes of the LZMA file are set to 0xFF to ask for a 4 GB dictionary.
  hugeDictionary.at(13) = hugeDictionary.at(14) = hugeDictionary.at(15) = hugeDictionary.at(16) = 0xFF;
  const struct {
    const char* What;
    TBytes File;
    std::string Error;
  } cases[] = {
      {"empty", MovieFile("empty.swf"), "файл пуст"},
      {"junk", MovieFile("junk.swf"), "файл не является роликом Flash"},
      {"a picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "файл не является роликом Flash"},
      {"signature alone", {'F', 'W', 'S'}, "ролик повреждён: заголовок обрезан"},
      {"truncated", MovieFile("truncated.swf"), "ролик повреждён: файл обрезан"},
      {"length below the header", WithLength(plain, 4), "ролик повреждён: неверная длина в заголовке"},
      {"length of the header alone", WithLength(plain, 8), "ролик повреждён: заголовок обрезан"},
      {"4 GB uncompressed", WithLength(plain, 0xFFFFFFFF), "ролик слишком велик: больше 64 МБ после распаковки"},
      {"4 GB zlib", WithLength(zlib, 0xFFFFFFF0), "ролик слишком велик: больше 64 МБ после распаковки"},
      {"4 GB lzma", WithLength(lzma, 0xFFFFFFF0), "ролик слишком велик: больше 64 МБ после распаковки"},
      {"zlib longer than its stream", WithLength(zlib, 60u << 20), "ролик повреждён: файл обрезан"},
      {"zlib cut short", Cut(zlib, zlib.size() / 2), "ролик повреждён: файл обрезан"},
      {"zlib garbled", garbledZlib, "ролик повреждён: сжатые данные не читаются"},
      {"lzma cut short", Cut(lzma, lzma.size() / 2), "ролик повреждён: файл обрезан"},
      {"lzma before its stream", Cut(lzma, 14), "ролик повреждён: сжатые данные не читаются"},
      {"lzma asking for a 4 GB dictionary", hugeDictionary, "ролик повреждён: сжатые данные не читаются"},
  };
  // Each bad file must give no Info, its own message, and an empty result from AddFrameAgent.
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.What);
    const TSwfRead read = ReadSwf(bad.File);
    EXPECT_FALSE(read.Info);
    EXPECT_EQ(read.Error, bad.Error);
    EXPECT_TRUE(AddFrameAgent(read, kAgentUrl).empty());
  }
}

// Bytes past the header's length, whether trailing the plain file or coming out of inflation, are
// left out of the body.
TEST(SwfMovie, ReadsNoFurtherThanTheLengthTheHeaderGives) {
  const TBytes plain = MovieFile("frames.swf");
  TBytes longer = plain;
  longer.insert(longer.end(), 100, 0xAB);
  EXPECT_EQ(ReadSwf(longer).Body, plain);
  // A stream that inflates beyond its header's length stops there.
  const TBytes packed = PackSwf(longer, TSwfPacking::Zlib);
  // The packed stream inflates to 100 bytes more than the rewritten length, and the body stops at
  // that length.
  EXPECT_EQ(ReadSwf(WithLength(packed, static_cast<std::uint32_t>(plain.size()))).Body, plain);
}

// For each readable movie, the served file is uncompressed, its header length equals its size, it
// has the same frame count, and the agent URL appears in it exactly once.
TEST(SwfMovie, FrameAgentLoaderGoesBeforeTheFirstFrameOnce) {
  for (const char* name : {"frames.swf", "compressed.swf", "lzma.swf", "v8.swf", "flood.swf"}) {
    SCOPED_TRACE(name);
    const TSwfRead movie = ReadSwf(MovieFile(name));
    const TBytes served = AddFrameAgent(movie, kAgentUrl);
    const TSwfRead reread = ReadSwf(served);
    ASSERT_TRUE(reread.Info) << reread.Error;
    EXPECT_EQ(reread.Info->Compression, 'F');
    EXPECT_EQ(reread.Info->FrameCount, movie.Info->FrameCount);
    EXPECT_EQ(reread.Body, served) << "the header's length is the file's";
    EXPECT_EQ(Count(served, kAgentUrl), 1);

    // The movie's own tags are all there, in order, with one DoAction more
    // just before the first ShowFrame, and that action is sound code.
    std::vector<TTagSeen> tags = Tags(served);
    // Code 1 is ShowFrame. The loader must sit just before the first one, so that ShowFrame can be
    // neither missing nor the first tag.
    const auto first = std::find_if(tags.begin(), tags.end(), [](const TTagSeen& tag) { return tag.Code == 1; });
    ASSERT_NE(first, tags.begin());
    ASSERT_NE(first, tags.end());
    // Code 12 is DoAction. Its code must name both the agent URL and _level9999 exactly once.
    const TTagSeen loader = *(first - 1);
    ASSERT_EQ(loader.Code, 12);
    EXPECT_EQ(Count(loader.Data, kAgentUrl), 1);
    EXPECT_EQ(Count(loader.Data, "_level9999"), 1);
    // The DoAction's last byte is left out, so only the actions before it are walked.
    ExpectWellFormed(TBytes(loader.Data.begin(), loader.Data.end() - 1));
    // With the loader removed, the served tags must match the original ones one for one. Only
    // their data is compared.
    tags.erase(first - 1);
    const std::vector<TTagSeen> original = Tags(movie.Body);
    ASSERT_EQ(tags.size(), original.size());
    for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(tags[i].Data, original[i].Data) << "tag " << i;
  }
}

TEST(SwfMovie, MovieWithoutFramesGetsTheLoaderBeforeItsEnd) {
  // A writer finished without any ShowFrame: Tags sees only its End tag, so the loader must go
  // just before End.
  const TBytes bare = TSwfWriter(6, 100, 100, 12).Finish();
  const TBytes served = AddFrameAgent(ReadSwf(bare), kAgentUrl);
  const std::vector<TTagSeen> tags = Tags(served);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].Code, 12);
  EXPECT_EQ(tags[1].Code, 0);
}

// AddFrameAgent gives back the body unchanged for an ActionScript 3 movie and for a movie whose
// tags break off before its first frame.
TEST(SwfMovie, MoviesTheAgentCannotDriveComeBackUnchanged) {
  const TSwfRead as3 = ReadSwf(MovieFile("as3.swf"));
  EXPECT_EQ(AddFrameAgent(as3, kAgentUrl), as3.Body);
  // Tags that break off before the first frame: nothing is inserted blindly.
  TBytes broken = TSwfWriter(6, 100, 100, 12).Finish();
  // Drops the last two bytes, the zero header of the End tag, so the next tag runs on where End
  // was.
  broken.resize(broken.size() - 2);
  // Header 0x033F is code 12 with the long-length mark. The long length 0x00FFFFFF runs far past
  // the file, so Tags and the injector both stop at it.
  broken.insert(broken.end(), {0x3F, 0x03, 0xFF, 0xFF, 0xFF, 0x00});  // a DoAction claiming 16 MB
  // Fixes the header's length to the new size, so that ReadSwf accepts the file and the refusal
  // comes from AddFrameAgent alone.
  broken = WithLength(broken, static_cast<std::uint32_t>(broken.size()));
  const TSwfRead read = ReadSwf(broken);
  ASSERT_TRUE(read.Info) << read.Error;
  EXPECT_EQ(AddFrameAgent(read, kAgentUrl), broken);
}

TEST(SwfMovie, FrameAgentIsASwf8MovieOfOneFrame) {
  const TBytes agent = MakeFrameAgent();
  const TSwfRead read = ReadSwf(agent);
  ASSERT_TRUE(read.Info) << read.Error;
  EXPECT_EQ(read.Info->Version, 8);
  EXPECT_EQ(read.Info->FrameCount, 1);
  EXPECT_FALSE(read.Info->ActionScript3);
  for (const char* callback : {"kvGoto", "kvPlay", "kvStop", "kvState", "ExternalInterface"})
    EXPECT_EQ(Count(agent, callback), 1) << callback;
  const std::vector<TTagSeen> tags = Tags(agent);
  // DoAction, ShowFrame and End, in that order.
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].Code, 12);
  EXPECT_EQ(tags[1].Code, 1);
  ExpectWellFormed(TBytes(tags[0].Data.begin(), tags[0].Data.end() - 1));
  EXPECT_LT(agent.size(), 1024u) << "the agent stays tiny";
}

TEST(SwfWriter, BranchesLandOnTheirLabels) {
  TSwfActions code;
  const auto back = code.NewLabel(), ahead = code.NewLabel();
  code.Mark(back).Push({"x"}).GetVariable().If(ahead).Push({"x", 1}).SetVariable().Jump(back).Mark(ahead).Stop();
  const TBytes bytes = code.Bytes();
  ExpectWellFormed(bytes);
  // If jumps over the Push, SetVariable and Jump; Jump goes back to the start.
  const std::size_t ifEnd = 6 + 1 + 5;  // Push "x", GetVariable, If
  EXPECT_EQ(bytes[ifEnd - 5], 0x9D);
  const std::int16_t ifOffset = static_cast<std::int16_t>(bytes[ifEnd - 2] | bytes[ifEnd - 1] << 8);
  // Counted from the end of If, the offset must land on the Stop after the ahead label.
  EXPECT_EQ(bytes.at(ifEnd + ifOffset), 0x07);
  // Stop is one byte, so the Jump ends one byte before the end. Its offset must lead back to byte
  // 0, where the back label was marked.
  const std::size_t jumpEnd = bytes.size() - 1;
  const std::int16_t jumpOffset = static_cast<std::int16_t>(bytes[jumpEnd - 2] | bytes[jumpEnd - 1] << 8);
  EXPECT_EQ(static_cast<std::ptrdiff_t>(jumpEnd) + jumpOffset, 0);
}

TEST(SwfWriter, PackingRoundTrips) {
  TSwfWriter writer(8, 640, 400, 24);
  writer.BackgroundColor({1, 2, 3});
  writer.DefineShape(1, {255, 0, 0, 128}, {{{0, 0}, {100, 0}, {0, 100}}});
  writer.PlaceObject(1, 1, TSwfMatrix::At(-20, 40));
  writer.ShowFrame();
  const TBytes plain = writer.Finish();
  // Finish is called again for each packing, and every packed file must unpack to the body of the
  // first, unpacked Finish.
  for (TSwfPacking packing : {TSwfPacking::None, TSwfPacking::Zlib, TSwfPacking::Lzma}) {
    const TSwfRead read = ReadSwf(writer.Finish(packing));
    ASSERT_TRUE(read.Info) << read.Error;
    EXPECT_EQ(read.Body, plain);
    EXPECT_EQ(read.Info->WidthTwips, 640 * 20);
    EXPECT_DOUBLE_EQ(read.Info->FrameRate, 24);
  }
  // A bare 8-byte header that already carries the zlib signature gives nothing back from PackSwf.
  EXPECT_TRUE(PackSwf({'C', 'W', 'S', 6, 8, 0, 0, 0}, TSwfPacking::Zlib).empty());
}

}  // namespace
}  // namespace kv
