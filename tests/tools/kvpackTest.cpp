/*
 * Tests the kvpack commands (create, list, extract, cat, verify) and the RunPackTool dispatcher on
 * packs built in a temporary folder. Each test writes source files with work.Write, runs a command
 * through Run and checks its exit status, the text captured on both streams, and the files left on
 * disk. Hand-made packs from test::RawPack feed extract and verify member names, sizes and
 * directories that create would never write. The command-line cases can also pass their own course
 * checker, which create uses when asked to check the course before packing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "TestSupport.h"
#include "kvpack/PackCommands.h"
#include "kvpack/PackTool.h"
#include "pack/gPack.h"

namespace fs = std::filesystem;

namespace kv {
namespace {

class KvpackTest : public ::testing::Test {
 protected:
  // Both streams are emptied before the command runs, so every check after a call sees only that
  // call's output; the result is the command's exit status, which these cases expect as 0, 1 or 2.
  int Run(const std::function<int(TPackStreams)>& command) {
    out.str({});
    err.str({});
    return command(TPackStreams{out, err});
  }
  // The relative name is appended to work.Native() with no separator added, and its forward
  // slashes are kept as written.
  std::string Path(const std::string& relative) const { return work.Native() + relative; }

  test::TTempCourse work;
  std::ostringstream out;
  std::ostringstream err;
};

// The list check expects lower-cased names with backslash separators, a size column, and a last
// column of 1 for members that a scramble glob matched. "Тема 1.HTM" counts as matched by "*.htm"
// despite the case, and pic.bin, matched by neither glob, shows 0.
TEST_F(KvpackTest, RoundTripsCyrillicNamesAndScramblesByGlob) {
  work.Write("src/Struct_Main.txt", "[form]\r\n");
  work.Write("src/Содержание/Тема 1.HTM", "<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>");
  work.Write("src/content/pic.bin", std::string("\0\x5E\x01\xFF", 4));
  ASSERT_EQ(Run([&](TPackStreams io) { return PackCreate(Path("course.dat"), Path("src"), {"*.txt", "*.htm"}, io); }), 0)
      << err.str();

  ASSERT_EQ(Run([&](TPackStreams io) { return PackList(Path("course.dat"), io); }), 0) << err.str();
  EXPECT_EQ(out.str(),
            "content\\pic.bin\t4\t15\t0\n"
            "struct_main.txt\t8\t19\t1\n"
            "содержание\\тема 1.htm\t13\t27\t1\n");

  // Extraction writes the lower-cased names into folders and gives back the bytes as they were
  // before scrambling, including the NUL and 0xFF of the binary member.
  ASSERT_EQ(Run([&](TPackStreams io) { return PackExtract(Path("course.dat"), Path("out"), io); }), 0) << err.str();
  EXPECT_EQ(test::ReadFile(Path("out/struct_main.txt")), "[form]\r\n");
  EXPECT_EQ(test::ReadFile(Path("out/содержание/тема 1.htm")), "<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>");
  EXPECT_EQ(test::ReadFile(Path("out/content/pic.bin")), std::string("\0\x5E\x01\xFF", 4));

  // The member is found although the name is given in upper-case Cyrillic, and cat prints its
  // unscrambled bytes.
  ASSERT_EQ(Run([&](TPackStreams io) { return PackCat(Path("course.dat"), "СОДЕРЖАНИЕ\\Тема 1.htm", io); }), 0);
  EXPECT_EQ(out.str(), "<p>\xCF\xF0\xE8\xE2\xE5\xF2</p>");
  EXPECT_EQ(Run([&](TPackStreams io) { return PackVerify(Path("course.dat"), io); }), 0) << out.str();
}

TEST_F(KvpackTest, CatFallsBackToDiskAndReportsMissingFiles) {
  work.Write("src/a.txt", "member");
  ASSERT_EQ(Run([&](TPackStreams io) { return PackCreate(Path("interface.dat"), Path("src"), {}, io); }), 0);
  work.Write("loose/b.txt", "loose");
  // "loose\\B.TXT" is not a member, so cat falls back to the file loose/b.txt beside the pack,
  // despite the backslash and the upper case.
  EXPECT_EQ(Run([&](TPackStreams io) { return PackCat(Path("interface.dat"), "loose\\B.TXT", io); }), 0);
  EXPECT_EQ(out.str(), "loose");
  // A name found neither in the pack nor on disk gives status 1, nothing on standard output and
  // the message on the error stream.
  EXPECT_EQ(Run([&](TPackStreams io) { return PackCat(Path("interface.dat"), "none.txt", io); }), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "Не найден файл \r\nnone.txt\n");
}

TEST_F(KvpackTest, CreateRefusesNamesItCannotStoreAndLeavesNothing) {
  work.Write("src/ok.txt", "x");
  work.Write("src/日本.txt", "x");
  EXPECT_EQ(Run([&](TPackStreams io) { return PackCreate(Path("p.dat"), Path("src"), {}, io); }), 1);
  EXPECT_NE(err.str().find("日本.txt"), std::string::npos);
  fs::remove(Path("src/日本.txt"));
  work.Write("src/" + std::string(200, 'n') + "/" + std::string(60, 'n'), "x");
  // A member name of a 200-character folder plus a 60-character file is refused, just as the
  // Japanese name was, and so is a source folder that does not exist.
  EXPECT_EQ(Run([&](TPackStreams io) { return PackCreate(Path("p.dat"), Path("src"), {}, io); }), 1);
  EXPECT_EQ(Run([&](TPackStreams io) { return PackCreate(Path("p.dat"), Path("nothing"), {}, io); }), 1);
  // rfind with a start of 0 tests whether a name begins with "p.dat", so no pack and no
  // half-written file of that name may be left after the three failed runs.
  for (const auto& entry : fs::directory_iterator(work.Native()))
    EXPECT_EQ(entry.path().filename().string().rfind("p.dat", 0), std::string::npos) << entry.path();
}

TEST_F(KvpackTest, ExtractNeverWritesOutsideTheFolder) {
  const std::string hostile = test::RawPack(
      "safe", {{"..\\evil.txt", 4, 15, 0}, {"c:\\evil.txt", 4, 15, 0}, {"\\evil.txt", 4, 15, 0},
               {"/evil.txt", 4, 15, 0}, {"a\\..\\..\\evil.txt", 4, 15, 0}, {"ok\\dup.txt", 4, 15, 0},
               {"ok\\dup.txt", 2, 15, 1}});
  work.Write("hostile.dat", hostile);
  fs::create_directories(Path("out"));
  // The link points from inside the target folder back to the work folder, so a member written
  // through it would land outside "out".
  fs::create_directory_symlink(work.Native(), Path("out/link"));
  // Each refused name makes the status 1, yet the acceptable members are still written.
  EXPECT_EQ(Run([&](TPackStreams io) { return PackExtract(Path("hostile.dat"), Path("out"), io); }), 1);
  EXPECT_FALSE(fs::exists(Path("evil.txt")));
  EXPECT_FALSE(fs::exists("/evil.txt"));
  EXPECT_EQ(test::ReadFile(Path("out/ok/dup.txt")), "\x2D\x3F");  // the later duplicate, unscrambled
  EXPECT_NE(err.str().find("..\\evil.txt"), std::string::npos);

  // A link already inside the target folder is not followed.
  work.Write("linked.dat", test::RawPack("safe", {{"link\\escaped.txt", 4, 15, 0}}));
  EXPECT_EQ(Run([&](TPackStreams io) { return PackExtract(Path("linked.dat"), Path("out"), io); }), 1);
  EXPECT_FALSE(fs::exists(Path("escaped.txt")));
}

TEST_F(KvpackTest, VerifyAndOpenErrorsReportProblems) {
  // Member b claims 500 bytes and member c a size of -1; verify must name both. The search for
  // "member a " keeps its trailing space so that member a, which is sound, is not reported.
  work.Write("past.dat", test::RawPack("ab", {{"a", 2, 15, 0}, {"b", 500, 16, 0}, {"c", -1, 15, 0}}));
  EXPECT_EQ(Run([&](TPackStreams io) { return PackVerify(Path("past.dat"), io); }), 1);
  EXPECT_NE(out.str().find("member b"), std::string::npos);
  EXPECT_NE(out.str().find("member c"), std::string::npos);
  EXPECT_EQ(out.str().find("member a "), std::string::npos);

  const std::string good = test::RawPack("ab", {{"a", 2, 15, 0}});
  // Cutting the last three bytes leaves the directory's first entry running into the end of the
  // file, which both verify and list must refuse.
  work.Write("cut.dat", good.substr(0, good.size() - 3));
  EXPECT_EQ(Run([&](TPackStreams io) { return PackVerify(Path("cut.dat"), io); }), 1);
  EXPECT_EQ(Run([&](TPackStreams io) { return PackList(Path("cut.dat"), io); }), 1);
  // The reader's open error says which file and what is wrong with it.
  EXPECT_EQ(err.str(), "Ошибка иницилизации архива\r\n" + Path("cut.dat") +
                          ": запись 1 каталога архива обрывается концом файла\n");

  // Overwriting the first three bytes spoils the signature; list then prints the signature message
  // before the open error.
  work.Write("sig.dat", "XYZ" + good.substr(3));
  EXPECT_EQ(Run([&](TPackStreams io) { return PackList(Path("sig.dat"), io); }), 1);
  EXPECT_EQ(err.str(), "Неверная сигнатура архива\nОшибка иницилизации архива\r\n" + Path("sig.dat") +
                          ": файл начинается не с сигнатуры KVQ\n");
  EXPECT_EQ(Run([&](TPackStreams io) { return PackVerify(Path("sig.dat"), io); }), 1);
}

TEST_F(KvpackTest, HelpGoesToStandardOutputAndUsageErrorsToTheErrorStream) {
  const struct {
    std::vector<std::string> Args;
    int Status;
    const char* Out;  // the start of what is printed on the stream the status implies
  } cases[] = {
      {{"--help"}, 0, "usage:\n  kvpack create PACK DIR"},
      {{"-h"}, 0, "usage:\n  kvpack create PACK DIR"},
      {{"create", "--help"}, 0, "usage: kvpack create PACK DIR [--scramble GLOB]... [--check [--force]]"},
      {{"create", "a.dat", "dir", "-h"}, 0, "usage: kvpack create"},
      {{"list", "--help"}, 0, "usage: kvpack list PACK\n"},
      {{"cat", "--help"}, 0, "usage: kvpack cat PACK NAME\n"},
      {{"extract", "--help"}, 0, "usage: kvpack extract PACK DIR\n"},
      {{"verify", "--help"}, 0, "usage: kvpack verify PACK\n"},
      {{}, 2, "usage:\n"},
      {{"pack", "--help"}, 2, "usage:\n"},
      {{"list"}, 2, "usage: kvpack list PACK\n"},
      {{"create", "a.dat"}, 2, "usage: kvpack create"},
      {{"create", "a.dat", "dir", "--scramble"}, 2, "usage: kvpack create"},
      {{"create", "a.dat", "dir", "--force"}, 2, "usage: kvpack create"},
      {{"create", "a.dat", "dir", "--chek"}, 2, "usage: kvpack create"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    EXPECT_EQ(Run([&](TPackStreams io) { return RunPackTool(c.Args, io); }), c.Status);
    // The status picks the stream: help (0) belongs on standard output and usage errors (2) on the
    // error stream, and in each case the other stream must stay empty.
    const std::string& shown = c.Status == 0 ? out.str() : err.str();
    const std::string& other = c.Status == 0 ? err.str() : out.str();
    EXPECT_TRUE(shown.starts_with(c.Out)) << shown;
    EXPECT_EQ(other, "");
  }
}

TEST_F(KvpackTest, CreateWithCheckRefusesACourseWithErrorsUnlessForced) {
  work.Write("src/struct_main.txt", "[form]\r\n");
  std::string checkedFolder;
  // checker makes a course checker for one severity. It records the folder it was given and
  // returns a report holding a single error or warning.
  const auto checker = [&](TSeverity severity) {
    return [&checkedFolder, severity](const std::string& folder) {
      checkedFolder = folder;
      TCheckReport report;
      if (severity == TSeverity::Error) report.Error("struct_main.txt", 1, "broken");
      else report.Warning("struct_main.txt", 1, "odd");
      return report;
    };
  };
  const struct {
    TSeverity Severity;
    bool Force;
    int Status;
    bool Packed;
    const char* Said;
  } cases[] = {
      {TSeverity::Error, false, 2, false, "struct_main.txt:1: error: broken\nkvpack: the course in "},
      {TSeverity::Error, true, 0, true, "struct_main.txt:1: error: broken\n"},
      {TSeverity::Warning, false, 0, true, "struct_main.txt:1: warning: odd\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Status);
    // The old pack is removed first so that fs::exists reports only what this case produced.
    fs::remove(Path("course.dat"));
    std::vector<std::string> args = {"create", Path("course.dat"), Path("src"), "--check"};
    if (c.Force) args.push_back("--force");
    // An error without --force stops create with status 2 and no pack, while --force packs anyway
    // after printing the report. A warning alone never stops the pack.
    EXPECT_EQ(Run([&](TPackStreams io) { return RunPackTool(args, io, checker(c.Severity)); }), c.Status);
    EXPECT_EQ(checkedFolder, Path("src"));
    EXPECT_EQ(fs::exists(Path("course.dat")), c.Packed);
    EXPECT_TRUE(err.str().starts_with(c.Said)) << err.str();
  }

  // The course checker itself: a pack in the folder that the player cannot open.
  work.Write("src/interface.dat", "XYZ not a pack");
  const std::vector<std::string> args = {"create", Path("course.dat"), Path("src"), "--check"};
  // With no checker passed, the tool's own checker runs, and the unreadable interface.dat in the
  // folder counts as an error.
  EXPECT_EQ(Run([&](TPackStreams io) { return RunPackTool(args, io); }), 2);
  EXPECT_NE(err.str().find("interface.dat: error: "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace kv
