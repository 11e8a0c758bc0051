/*
 * Tests the pack archive reader. Each test writes a pack into a temporary course folder, either
 * through TPackWriter or as raw bytes from test::RawPack, then opens it with OpenPack and reads
 * through TPack, FindMember and PackFileExists. The open pack is held behind free functions rather
 * than by the fixture, so every test starts by opening and the fixture closes on teardown. The
 * cases cover case-insensitive lookup, fallback to disk, broken headers that throw EError with a
 * reason, offsets and sizes out of range, names that leave the course, and per-kind size limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "pack/PackWriter.h"
#include "pack/gPack.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {
namespace {

class PackTest : public ::testing::Test {
 protected:
  // Closes the pack so the next test does not inherit this one's open archive.
  ~PackTest() override { ClosePack(); }

  // Writes the bytes as interface.dat of the course and opens it.
  bool Open(const std::string& bytes) {
    // Open returns false for a missing pack and throws EError for a broken one, so callers either
    // assert on the result or catch.
    course.Write("interface.dat", bytes);
    return OpenPack(ProgramFolder() + "interface.dat");
  }
  // A name found neither in the pack nor on disk yields an empty string and one captured message.
  std::string Read(const std::string& name) { return TPack(name).Text(); }

  test::TTempCourse course;
  // Collects shown messages so a test can assert there were none, exactly one, or an exact text.
  test::TMessageCapture messages;
};

TEST_F(PackTest, WriterAndReaderRoundTrip) {
  TPackWriter writer;
  writer.Add("struct_main.txt", "[form]\r\ncaption=x\r\n", true);
  // The member's bytes include a NUL and 0xFF to check that binary data passes through unchanged
  // when stored unscrambled.
  writer.Add(test::W("content\\рисунок.bmp"), std::string("\0\x5E\xFF", 3), false);
  writer.Add("empty.txt", "", true);
  writer.Write(course.Native() + "interface.dat");
  ASSERT_TRUE(OpenPack(ProgramFolder() + "interface.dat"));
  ASSERT_EQ(PackDirectory().size(), 3u);
  // Add was given true for this member, and the directory records it as scramble flag 1.
  EXPECT_EQ(PackDirectory()[0].Scrambled, 1);
  // The query differs in case from the stored name and still finds it.
  EXPECT_EQ(Read("Struct_Main.TXT"), "[form]\r\ncaption=x\r\n");
  EXPECT_EQ(Read(test::W("CONTENT\\Рисунок.BMP")), std::string("\0\x5E\xFF", 3));
  EXPECT_EQ(Read("empty.txt"), "");
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(PackTest, ZeroBytePackOpensEmptyAndReadsFromDisk) {
  course.Write("a.txt", "disk");
  EXPECT_TRUE(Open(""));
  EXPECT_TRUE(PackDirectory().empty());
  // A zero-byte pack has no directory at all, so every lookup falls through to the file on disk.
  EXPECT_EQ(FindMember("a.txt"), -1);
  EXPECT_EQ(Read("a.txt"), "disk");
}

TEST_F(PackTest, MissingPackIsNoErrorAndNoMessage) {
  EXPECT_FALSE(OpenPack(ProgramFolder() + "interface.dat"));
  EXPECT_FALSE(PackIsOpen());
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(PackTest, BrokenPacksRaiseTheInitErrorSayingWhatIsWrong) {
  // Raw entries read as {name, size, offset, scramble}; the header is 15 bytes, so data starting
  // at offset 15 is the first byte after it.
  const std::string good = test::RawPack("abc", {{"a", 3, 15, 0}});
  struct Case { std::string name, bytes; bool signatureMessage; std::string reason; };
  std::string dirAtEnd = good;
  // Byte 7 is the low byte of the directory offset; setting it to the file size puts the directory
  // exactly at end of file.
  dirAtEnd[7] = static_cast<char>(good.size());  // directory offset == file size
  const std::string two = test::RawPack("abc", {{"a", 3, 15, 0}, {"b", 0, 15, 0}});
  std::string hugeOffset = good;
  // Bytes 7 to 10 hold the low 32 bits of the offset; byte 11 lies above them, so this pack must
  // still open, as the check after the loop confirms.
  hugeOffset[11] = '\x7F';  // above the low 32 bits: ignored
  const std::string size = std::to_string(good.size());
  const std::string cutShort = " каталога архива обрывается концом файла";
  for (const Case& c : {
           // Only a bad signature also shows a separate message; every other broken pack only
           // throws.
           Case{"signature", "KVX" + good.substr(3), true, "файл начинается не с сигнатуры KVQ"},
           Case{"dir at end", dirAtEnd, false,
                "каталог архива начинается с байта " + size + ", а в файле " + size + " байт"},
           Case{"cut entry", good.substr(0, good.size() - 1), false, "запись 1" + cutShort},
           Case{"cut second entry", two.substr(0, two.size() - 1), false, "запись 2" + cutShort},
           Case{"short header", std::string("KVQ\0\0", 5), false, "в файле 5 байт, меньше заголовка архива (15 байт)"},
       }) {
    messages.Messages.clear();
    try {
      Open(c.bytes);
      // Reaching this line means Open did not throw.
      ADD_FAILURE() << c.name << " opened";
    } catch (const EError& error) {
      // The error text is the heading, CRLF, the pack path, a colon and the case's reason.
      EXPECT_EQ(std::string(error.what()), test::W("Ошибка иницилизации архива\r\n") + course.Native() +
                                               "interface.dat: " + test::W(c.reason))
          << c.name;
    }
    // A failed open must leave no pack open.
    EXPECT_FALSE(PackIsOpen()) << c.name;
    const std::vector<std::string> expected =
        c.signatureMessage ? std::vector<std::string>{"Неверная сигнатура архива"} : std::vector<std::string>{};
    EXPECT_EQ(messages.Messages, expected) << c.name;
  }
  EXPECT_TRUE(Open(hugeOffset));
  EXPECT_EQ(Read("a"), "abc");
}

TEST_F(PackTest, NamesAreMatchedLowerCasedAndLaterEntriesWin) {
  // The data "onetwoUPP" gives "one" at offset 15, "two" at 18 and "UPP" at 21; both first entries
  // share a name.
  ASSERT_TRUE(Open(test::RawPack("onetwoUPP", {{"content\\journal.htm", 3, 15, 0},
                                               {"content\\journal.htm", 3, 18, 0},
                                               {"Upper.txt", 3, 21, 0}})));
  // Of the two duplicate names the later entry wins, so "two" is read.
  EXPECT_EQ(Read("Content\\Journal.HTM"), "two");
  // The query is lower-cased before matching, so a name stored with capitals can never match.
  EXPECT_EQ(FindMember("Upper.txt"), -1);  // stored upper-case: never found
  course.Write("content/journal.htm", "disk");
  // A relative name with '/' does not match the '\\' member, so the disk file is read instead.
  EXPECT_EQ(Read("content/journal.htm"), "disk");  // no separator conversion before the lookup
  // A full path below the pack folder finds the member of its relative name.
  EXPECT_EQ(Read(ProgramFolder() + "content\\journal.htm"), "two");
  // A full path under the pack folder is made relative and its '/' separators are turned into '\\'
  // before lookup.
  EXPECT_EQ(Read(course.Native() + "content/journal.htm"), "two");
}

TEST_F(PackTest, ScrambleFlagOneOnly) {
  // Only x has flag 1; its stored bytes unscramble to "ab", while y's flag 2 is read raw like 0.
  ASSERT_TRUE(Open(test::RawPack(std::string("\x3F\x3C") + "ab", {{"x", 2, 15, 1}, {"y", 2, 17, 2}})));
  EXPECT_EQ(Read("x"), "ab");
  EXPECT_EQ(Read("y"), "ab");
}

TEST_F(PackTest, MissingFileShowsOneMessageAndYieldsNothing) {
  ASSERT_TRUE(Open(test::RawPack("a", {{"a", 1, 15, 0}})));
  EXPECT_EQ(Read("Content\\None.htm"), "");
  // The message is the heading, CRLF and the name as given.
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Не найден файл \r\nContent\\None.htm"}));
  // The name is shown with one separator: '\\' for a course path, '/' for a path of this file system.
  messages.Messages.clear();
  // Mixed separators in a relative name are shown all as '\\'.
  Read("content/sub\\none.htm");
  // A full path is shown with '/' after the course folder, so "content\\none.htm" appears as
  // "content/none.htm".
  Read(ProgramFolder() + "content\\none.htm");
  EXPECT_EQ(messages.Messages,
            (std::vector<std::string>{"Не найден файл \r\ncontent\\sub\\none.htm",
                                      "Не найден файл \r\n" + course.Native() + "content/none.htm"}));
  messages.Messages.clear();
  // An empty name reads nothing and shows no message.
  EXPECT_EQ(Read(""), "");
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(PackTest, MembersPastTheEndKeepTheirSizeButNeverExceedTheFile) {
  auto make = [](std::int32_t tailOffset) {
    return test::RawPack("abcd", {{"tail", 8, tailOffset, 0},
                                  {"huge", 0x7FFFFFFF, 15, 0},
                                  {"negative", -5, 15, 0},
                                  {"before", 4, -100, 0},
                                  {"after", 4, 0x7FFFFF00, 1}});
  };
  // Every field is fixed-width, so the file size does not depend on the tail offset; building once
  // with 0 gives the size to aim at.
  const std::int32_t size = static_cast<std::int32_t>(make(0).size());
  // The tail asks for 8 bytes starting 2 before the end of the file, so 2 real bytes are followed
  // by 6 zero bytes.
  const std::string bytes = make(size - 2);  // the last two bytes of the file, then nothing
  ASSERT_TRUE(Open(bytes));
  EXPECT_EQ(Read("tail"), bytes.substr(bytes.size() - 2) + std::string(6, '\0'));
  // Size 0x7FFFFFFF is cut down to the pack file's own size.
  EXPECT_EQ(TPack("huge").Size(), bytes.size());  // capped at the pack file's size
  EXPECT_EQ(Read("huge").substr(0, 4), "abcd");
  // A negative size reads as empty.
  EXPECT_EQ(Read("negative"), "");
  // An offset before the file start still gives the stated size, filled with zeros.
  EXPECT_EQ(Read("before"), std::string(4, '\0'));
  // Past-the-end zero fill still passes through unscrambling for flag 1, giving four 0x5E bytes.
  EXPECT_EQ(Read("after"), std::string(4, '\x5E'));
}

TEST_F(PackTest, PackFileExistsLooksInPackThenDisk) {
  ASSERT_TRUE(Open(test::RawPack("a", {{"in\\pack.htm", 1, 15, 0}})));
  course.Write("on/disk.htm", "d");
  EXPECT_TRUE(PackFileExists("In\\Pack.htm"));
  // A leading '\\' is accepted, and the disk lookup ignores case: "DISK.htm" finds "disk.htm".
  EXPECT_TRUE(PackFileExists("\\on\\DISK.htm"));
  EXPECT_TRUE(PackFileExists(ProgramFolder() + "in\\pack.htm"));
  EXPECT_TRUE(PackFileExists(course.Native() + "on/disk.htm"));
  EXPECT_FALSE(PackFileExists("nothing.htm"));
}

TEST_F(PackTest, ThePackMayBeALinkToAPackKeptElsewhere) {
  const std::string shared = course.Write("shared/biology.dat", test::RawPack("abc", {{"a.txt", 3, 15, 0}}));
  // Enter makes "course" the program folder, which the open below relies on; the shared pack stays
  // outside it.
  const std::string folder = course.Enter("course");
  std::filesystem::create_symlink(shared, folder + "interface.dat");
  ASSERT_TRUE(OpenPack(ProgramFolder() + "interface.dat"));
  EXPECT_EQ(Read("a.txt"), "abc");
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(PackTest, ReopeningClosesTheFirstAndCloseKeepsTheFolder) {
  ASSERT_TRUE(Open(test::RawPack("1", {{"one", 1, 15, 0}})));
  course.Write("sub/other.dat", test::RawPack("2", {{"two", 1, 15, 0}}));
  ASSERT_TRUE(OpenPack(ProgramFolder() + "sub/other.dat"));
  // Opening a second pack drops the first pack's directory.
  EXPECT_EQ(FindMember("one"), -1);
  EXPECT_EQ(FindMember("two"), 0);
  EXPECT_EQ(PackFolder(), ProgramFolder() + "sub/");
  ClosePack();
  // ClosePack empties the directory but keeps PackFolder pointing at the last pack's folder.
  EXPECT_EQ(PackFolder(), ProgramFolder() + "sub/");
  EXPECT_EQ(FindMember("two"), -1);
}

TEST_F(PackTest, RelativeToPack) {
  EXPECT_EQ(RelativeToPack("C:\\Course\\content\\a.htm", "C:\\Course\\"), "content\\a.htm");
  // A path shorter than the folder cannot start with it and is returned unchanged.
  EXPECT_EQ(RelativeToPack("C:\\x", "C:\\Course\\"), "C:\\x");  // shorter than the folder
  EXPECT_EQ(RelativeToPack("content\\a.htm", "C:\\Course\\"), "content\\a.htm");
  // The folder prefix is removed and '/' becomes '\\'.
  EXPECT_EQ(RelativeToPack("/srv/course/content/a.htm", "/srv/course/"), "content\\a.htm");
  // A full path elsewhere keeps its head: it names no member by chance.
  EXPECT_EQ(RelativeToPack("/srv/other/content/a.htm", "/srv/course/"), "/srv/other/content/a.htm");
}

// A hostile course: names that climb out, absolute paths elsewhere, links
// leading out. None is read, as a member or from disk; each gets the
// missing-file message, as for a file that is not there.
TEST_F(PackTest, NamesOutsideTheCourseReadNothing) {
  const std::string secret = course.Write("secret.txt", "secret");
  const std::string folder = course.Enter("course");
  std::filesystem::create_symlink(secret, folder + "linked.htm");
  std::filesystem::create_symlink(course.Native(), folder + "up");
  // A member whose name is what a full path elsewhere would be, cut at the folder's length.
  const std::string cut = secret.substr(folder.size());
  course.Write("course/interface.dat", test::RawPack("in pack", {{"content\\a.htm", 7, 15, 0}, {cut, 7, 15, 0}}));
  ASSERT_TRUE(OpenPack(ProgramFolder() + "interface.dat"));
  const std::string names[] = {"..\\secret.txt", "content\\..\\..\\secret.txt", "..\\..\\..\\..\\..\\etc\\passwd",
                               secret, "/etc/passwd", ProgramFolder() + "..\\secret.txt", "linked.htm",
                               "up\\secret.txt"};
  for (const std::string& name : names) {
    messages.Messages.clear();
    EXPECT_EQ(Read(name), "") << name;
    // The message carries the name as DisplayPath shows it, just as for a file that does not
    // exist.
    EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Не найден файл \r\n" + DisplayPath(name)})) << name;
    EXPECT_FALSE(PackFileExists(name)) << name;
  }
  // Proper members remain readable by a relative name and by a full path.
  EXPECT_EQ(Read("Content\\A.htm"), "in pack");
  EXPECT_EQ(Read(ProgramFolder() + "content\\a.htm"), "in pack");
}

// Sizes a sparse file claims cost nothing to make and must cost nothing to refuse.
TEST_F(PackTest, FilesLargerThanTheirKindAllowAreRefusedWithAMessage) {
  namespace fs = std::filesystem;
  // Members claiming 2 GiB inside a pack that is mostly a hole.
  const std::uint32_t hole = 0x80000000u;
  std::string pack = test::RawPack("abc", {});
  // Writes 0x80000000 little-endian into the directory offset at bytes 7 to 14.
  for (int i = 0; i < 8; ++i) pack[7 + i] = static_cast<char>((std::uint64_t{hole} >> (8 * i)) & 0xFF);
  // Keeps only the entry bytes by dropping RawPack's 15-byte header.
  std::string directory = test::RawPack("", {{"big.htm", 0x7FFFFFFF, 15, 0},
                                             {"pic.png", 0x7FFFFFFF, 15, 0},
                                             {"struct_main.txt", 0x7FFFFFFF, 15, 0},
                                             {"small.txt", 3, 15, 0}})
                              .substr(15);
  const std::string path = course.Write("interface.dat", pack);
  // Growing the file to the offset leaves a sparse hole, and the directory is appended right after
  // it.
  fs::resize_file(path, hole);
  {
    std::ofstream(path, std::ios::binary | std::ios::app) << directory;
  }
  ASSERT_TRUE(OpenPack(ProgramFolder() + "interface.dat"));
  // A loose file of gigabytes on disk.
  fs::resize_file(course.Write("huge.txt", ""), std::uintmax_t{5} << 30);
  struct TCase {
    std::string Name, Message;
  };
  // Limits differ by kind: 16 MB for .htm, 64 MB for .png and 4 MB for .txt. 0x7FFFFFFF bytes is
  // 2047.999 MB and is shown as 2048; 5 << 30 bytes is 5120 MB.
  const TCase cases[] = {
      {"big.htm", "Файл слишком велик и не прочитан: big.htm (2048 МБ, а допустимо не больше 16 МБ)"},
      {"pic.png", "Файл слишком велик и не прочитан: pic.png (2048 МБ, а допустимо не больше 64 МБ)"},
      {"struct_main.txt", "Файл слишком велик и не прочитан: struct_main.txt (2048 МБ, а допустимо не больше 4 МБ)"},
      {"huge.txt", "Файл слишком велик и не прочитан: huge.txt (5120 МБ, а допустимо не больше 4 МБ)"},
  };
  for (const TCase& c : cases) {
    messages.Messages.clear();
    TPack bytes;
    // LoadPackFile reports refusal only through its result; the message comes from constructing
    // TPack.
    EXPECT_FALSE(LoadPackFile(c.Name, bytes)) << c.Name;
    EXPECT_TRUE(messages.Messages.empty()) << c.Name;  // the silent reader stays silent
    EXPECT_EQ(TPack(c.Name).Size(), 0u) << c.Name;
    EXPECT_EQ(messages.Messages, std::vector<std::string>{c.Message});
  }
  EXPECT_EQ(Read("small.txt"), "abc");

  // A directory of gigabytes (a hole read as entries of empty names) is refused before it is read.
  ClosePack();
  // An empty directory placed at the start of a 3 GiB hole makes the hole itself read as the
  // directory, which is refused by size.
  fs::resize_file(course.Write("interface.dat", test::RawPack("", {})), std::uintmax_t{3} << 30);
  EXPECT_EQ(ReadPackDirectory(path).Fault, TPackFault::DirectoryTooLarge);
  EXPECT_THROW(OpenPack(ProgramFolder() + "interface.dat"), EError);
  EXPECT_FALSE(PackIsOpen());
}

}  // namespace
}  // namespace kv
