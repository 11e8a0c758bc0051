/*
 * Checks how option lines become settings: key lookup in TKeepData, the test lists built from
 * parallel count, file and type lists, the timer and colour fallbacks, and the checks on the
 * journal folder. The last test loads options.txt from a course folder and covers the message for
 * a missing file. Most tests also watch the captured messages, because bad values are reported,
 * silently defaulted or thrown depending on the option.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tutor/Options.h"
#include "tutor/uKeepData.h"

#include <filesystem>
#include "util/Errors.h"

namespace kv {

TEST(KeepData, FirstLineOfAKeyCountsAndSpacesArePartOfIt) {
  // "DIR_INFO" does not replace the first value. "timer = 20" has the key "timer " with its space,
  // so "timer" is absent. "x==y " splits at the first '=' only. A line without '=' is ignored.
  const TKeepData data({"dir_info=content\\info\\", "DIR_INFO=second", "timer = 20", "no equals", "x==y "});
  EXPECT_EQ(data.Text("dir_info"), "content\\info\\");
  EXPECT_EQ(data.Text("timer"), "");
  EXPECT_EQ(data.Text("x"), "=y ");  // the value is taken verbatim
  EXPECT_FALSE(data.Integer("timer"));
  EXPECT_FALSE(data.Integer("missing"));
}

TEST(Options, TestListsFollowTheirCounts) {
  struct Case { std::vector<std::string> lines; std::vector<TArrayInt::TEntry> tests; };
  // count_test decides how many entries exist. Files and types are taken by position: missing ones
  // become "" or 0, and extras are dropped. In the second case c.xml is lost and only the first
  // entry gets type 5. In the third, spaces around counts are accepted and the empty part after
  // the last ';' adds no entry.
  const Case cases[] = {
      {{"count_test=3;4", "file_test=a.xml"}, {{0, "a.xml", 3}, {0, "", 4}}},
      {{"count_test=3;4", "file_test=a.xml;b.xml;c.xml", "type_test=5"}, {{5, "a.xml", 3}, {0, "b.xml", 4}}},
      {{"count_test= 5;5; ", "type_test=1;2;3"}, {{1, "", 5}, {2, "", 5}}},
      {{"file_test=a.xml"}, {}},
  };
  for (const Case& c : cases) {
    const TOptions options = ReadOptions(c.lines);
    // `ASSERT` stops this case before `At(i)` could index past a list of the wrong size.
    ASSERT_EQ(options.Tests.Size(), static_cast<int>(c.tests.size())) << c.lines[0];
    for (int i = 0; i < options.Tests.Size(); ++i) {
      EXPECT_EQ(options.Tests.At(i).Type, c.tests[i].Type) << c.lines[0] << " #" << i;
      EXPECT_EQ(options.Tests.At(i).File, c.tests[i].File) << c.lines[0] << " #" << i;
      EXPECT_EQ(options.Tests.At(i).Count, c.tests[i].Count) << c.lines[0] << " #" << i;
    }
  }
  TArrayInt list;
  list.Add(1);
  // A 300-character file name is cut to 255 characters.
  list.SetFiles(std::string(300, 'f'), ";", 0);
  EXPECT_EQ(list.At(0).File.size(), 255u);
  EXPECT_EQ(list.SumOfCounts(), 1);
  // A count or type that is no integer throws EConvertError instead of falling back to a default.
  EXPECT_THROW(ReadOptions({"count_test=3;x"}), EConvertError);
  EXPECT_THROW(ReadOptions({"count_test=3", "type_test=t"}), EConvertError);
}

TEST(Options, TimerAndColoursFallBackToDefaults) {
  test::TMessageCapture messages;
  const TOptions good = ReadOptions({"timer=30", "color_text=#FF0000", "color_true=#00FF00", "dir_test=t\\"});
  EXPECT_EQ(good.TimerMinutes, 30);
  // "#FF0000" is stored with its bytes reversed, red in the low byte, giving 0x0000FF. ColorTrue
  // keeps the text as written.
  EXPECT_EQ(good.Date.ColorText, 0x0000FFu);
  EXPECT_EQ(good.Date.ColorTrue, "#00FF00");
  EXPECT_EQ(good.Date.DirTest, "t\\");
  EXPECT_TRUE(messages.Messages.empty());
  // Empty, non-numeric, zero and negative timers fall back to the default, as does a missing key.
  for (const char* timer : {"timer=", "timer=abc", "timer=0", "timer=-5", "other=1"})
    EXPECT_EQ(ReadOptions({timer}).TimerMinutes, kDefaultTimerMinutes) << timer;
  EXPECT_EQ(ReadOptions({}).Date.ColorText, kDefaultTextColor);
  EXPECT_TRUE(messages.Messages.empty());  // a missing colour is no error
  // A colour that cannot be read falls back to the default like a missing one, but unlike a
  // missing one it is reported once.
  EXPECT_EQ(ReadOptions({"color_text=blue"}).Date.ColorText, kDefaultTextColor);
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(Options, AreReadThroughThePack) {
  test::TTempCourse course;
  test::TMessageCapture messages;
  // LoadOptions reads options.txt from the course folder, CRLF lines included. Once it is removed,
  // the result has no tests and the missing-file message appears.
  course.Write("options.txt", "timer=45\r\ncount_test=2\r\n");
  EXPECT_EQ(LoadOptions().TimerMinutes, 45);
  std::filesystem::remove(course.Native() + "options.txt");
  EXPECT_EQ(LoadOptions().Tests.Size(), 0);
  EXPECT_EQ(messages.Messages, (std::vector<std::string>{"Не найден файл \r\noptions.txt"}));
}

}  // namespace kv

namespace kv {

TEST(Options, TheJournalFolderStaysInsideTheDataFolder) {
  test::TMessageCapture messages;
  struct TCase {
    std::string Value;
    bool Kept;
  };
  // Relative folders are kept with either separator, "..." included, since it is no parent step.
  // Any ".." step, even padded with spaces as in "a/ .. /b", and any rooted, slash-led or drive
  // path is refused: the value becomes "" and one message is given.
  const TCase cases[] = {
      {"", true},           {"Journal", true},        {"Quilm\\Biology 7", true}, {"a/b", true},
      {"...", true},        {"..", false},            {"..\\..\\.ssh", false},    {"a\\..\\..\\x", false},
      {"a/ .. /b", false},  {"/tmp/x", false},        {"\\Windows", false},       {"C:\\Journal", false},
  };
  for (const TCase& c : cases) {
    // Cleared per case so that the message count belongs to this value alone.
    messages.Messages.clear();
    const TOptions options = ReadOptions({"dir_journal=" + c.Value});
    EXPECT_EQ(options.Date.DirJournal, c.Kept ? c.Value : "") << c.Value;
    EXPECT_EQ(messages.Messages.size(), c.Kept ? 0u : 1u) << c.Value;
  }
  // The last refused case is "C:\Journal". Its message must begin with options.txt and quote the
  // key and value.
  EXPECT_EQ(messages.Messages.front().find("options.txt: папка журнала dir_journal \"C:\\Journal\" не принята"), 0u);
}

}  // namespace kv
