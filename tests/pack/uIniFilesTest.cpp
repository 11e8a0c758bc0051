/*
 * Checks TPakIniFile's reading of INI text and of files in the pack. Section and key names match
 * without regard to letter case, Cyrillic included, and when a name repeats, the last section or
 * entry is the one read. The line rules cover trimming, comments, unclosed brackets, stray control
 * bytes and every kind of line break. Line numbers are kept for sections and entries. A missing
 * file leaves an empty reader and one captured message.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "pack/gPack.h"
#include "pack/uIniFiles.h"

namespace kv {

TEST(PakIniFile, LaterSectionsAndKeysWinWithoutRegardToCase) {
  const auto ini = TPakIniFile::FromText("[a]\r\nx = 1\r\n[A]\r\nx=2\r\nx=3\r\n");
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"a", "A"}));
  EXPECT_EQ(ini.ReadValue("a", "X", ""), "3");
  // KeyNames looks in the last section named "a" in any case, so both names come from [A] (x=2 and
  // x=3), not from [a]'s single x.
  EXPECT_EQ(ini.KeyNames("a"), (std::vector<std::string>{"x", "x"}));
  EXPECT_EQ(ini.ReadValue("b", "x", "def"), "def");
  EXPECT_EQ(ini.ReadValue("a", "y", "def"), "def");
  EXPECT_TRUE(ini.KeyNames("none").empty());
}

TEST(PakIniFile, LineRules) {
  // orphan=1 has no section and is dropped. "[ s ]" trims to s. "[open" lacks its bracket, so it
  // stays in s as an entry with an empty key. The lone CR splits the quoted entry from last=x, and
  // the \x01 bytes around [t] are stripped.
  const auto ini = TPakIniFile::FromText(
      "orphan=1\n; comment\n[ s ]\n  key=a=b  \n;skip=1\n[open\n\t\n\"q\" = \"v\"\rlast=x\n\x01[t]\x01\nk=v");
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"s", "t"}));
  EXPECT_EQ(ini.ReadValue("S", "key", ""), "a=b");
  EXPECT_EQ(ini.ReadValue("s", "\"q\"", ""), "\"v\"");  // quotes stay
  EXPECT_EQ(ini.ReadValue("s", "last", ""), "x");
  EXPECT_EQ(ini.KeyNames("s"), (std::vector<std::string>{"key", "", "\"q\"", "last"}));
  EXPECT_EQ(ini.SectionLines("s"), (std::vector<std::string>{"key=a=b", "[open", "\"q\"=\"v\"", "last=x"}));
  EXPECT_EQ(ini.ReadValue("t", "k", ""), "v");
}

TEST(PakIniFile, CyrillicNamesIgnoreCase) {
  const auto ini = TPakIniFile::FromText(test::W("[Кнопка]\r\nПодпись=Далее\r\n"));
  EXPECT_EQ(ini.ReadValue(test::W("КНОПКА"), test::W("подпись"), ""), test::W("Далее"));
}

TEST(PakIniFile, KnowsTheLineOfEachSectionAndOfTheEntryItReads) {
  // Breaks of every kind count; comments and blank lines count too.
  const auto ini = TPakIniFile::FromText("; note\r\n[a]\nk=1\r\r\n[b]\r\nk=2\r\nK=3\n[a]\nx=4");
  EXPECT_EQ(ini.SectionLineAt(0), 2);
  EXPECT_EQ(ini.SectionLineAt(1), 5);   // a lone CR and then CR LF: two breaks
  EXPECT_EQ(ini.SectionLine("A"), 8);   // the last section of a name is the one read
  EXPECT_EQ(ini.KeyLine("b", "k"), 7);  // the last entry of a key is the one read
  EXPECT_EQ(ini.KeyLine("a", "x"), 9);
  EXPECT_EQ(ini.KeyLine("a", "k"), 0);
  EXPECT_EQ(ini.KeyLine("none", "k"), 0);
  EXPECT_EQ(ini.SectionLineAt(3), 0);
}

TEST(PakIniFile, ReadsThroughThePackAndReportsMissingFiles) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  course.Write("struct_main.txt", "[form]\r\ncaption=Main\r\n");
  EXPECT_EQ(TPakIniFile("struct_main.txt").ReadValue("form", "caption", ""), "Main");
  const TPakIniFile missing("struct_none.txt");
  EXPECT_TRUE(missing.SectionNames().empty());
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Не найден файл \r\nstruct_none.txt"}));
}

}  // namespace kv
