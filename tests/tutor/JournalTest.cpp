// The pupil's journal in the user's data folder, outside the course: rows are
// added to it, and no full disk, link or oversized file loses it or leads a
// write elsewhere.
#include <gtest/gtest.h>

#include <QTimer>
#include <cerrno>
#include <filesystem>

#include "TestSupport.h"
#include "tutor/AnswerCheck.h"
#include "tutor/Journal.h"
#include "tutor/Options.h"
#include "tutor/TutorScreen.h"
#include "tutor/TutorState.h"
#include "util/DiskFile.h"
#include "util/ReplaceFile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The empty journal page: the `<insert>` marker with CRLF line ends. Row-order and clearing checks
// compare against text built from it.
const std::string kTemplate = "<table>\r\n<insert>\r\n</table>\r\n";

class JournalTest : public testing::Test {
 protected:
  // The body runs after every member, the journal included, is built. So the journal must read
  // XDG_DATA_HOME and DirJournal when it is used, not when it is constructed; the expected path in
  // the first test depends on that.
  JournalTest() {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(temp.Native() + "data"));
    temp.Enter("course");
    temp.Write("course/content/Journal.htm", kTemplate);
    options.DirJournal = "J";
  }
  // Resets the file-call hooks so that a failing write hook set by one test cannot reach the next,
  // then drops the data-folder variable.
  ~JournalTest() override {
    SetFileCalls({});
    qunsetenv("XDG_DATA_HOME");
  }

  std::string File() const { return NativePathOf(journal.File()); }
  // A row for `right` correct answers out of 10. Cell gives the `<td>right/10</td>` text such a
  // row is expected to contain, so `Row(3)` is found by `Cell(3)`.
  static std::string Row(int right) { return JournalRow(right, 10, "4", "01.09.2026", "00:10:00"); }
  static std::string Cell(int right) { return "<td>" + std::to_string(right) + "/10</td>"; }

  // Declaration order matters: screen takes state and countdown, and journal takes screen and
  // options. Each must be declared before its user so it is built first and destroyed last.
  test::TTempCourse temp;
  test::TMessageCapture messages;
  TTutorState state;
  QTimer countdown;
  TTutorScreen screen{state, countdown};
  TDate options;
  TJournal journal{screen, options};
};

TEST_F(JournalTest, RowsFollowOneAnotherInTheJournalOutsideTheCourse) {
  ASSERT_TRUE(journal.AppendRow(Row(1)));
  ASSERT_TRUE(journal.AppendRow(Row(2)));  // the journal is read back from the data folder
  const std::string text = test::ReadFile(File());
  EXPECT_EQ(File(), temp.Native() + "data/J/Journal.htm");
  // A missing `Cell(1)` yields npos, the largest value, so this fails too. The next check covers
  // `Cell(2)`, which `EXPECT_LT` alone would pass as npos.
  EXPECT_LT(text.find(Cell(1)), text.find(Cell(2)));
  EXPECT_NE(text.find(Cell(2)), std::string::npos);
  // Without its empty page the journal is kept, not wiped.
  fs::remove(temp.Native() + "course/content/Journal.htm");
  // Clear without its template leaves the journal byte for byte unchanged and gives exactly one
  // message. That message names the template by its course path with a backslash.
  journal.Clear();
  EXPECT_EQ(test::ReadFile(File()), text);
  EXPECT_EQ(messages.Messages, std::vector<std::string>{"Не найден файл \r\ncontent\\Journal.htm"});
}

TEST_F(JournalTest, AFullDiskKeepsTheJournalAndSaysWhy) {
  ASSERT_TRUE(journal.AppendRow(Row(1)));
  const std::string before = test::ReadFile(File());
  bool some = false;
  // Only the write hook is replaced. Calls alternate: the first writes half the buffer, the second
  // fails with ENOSPC, and so on. This models a short write followed by a full disk.
  SetFileCalls({[&some](int fd, const void* data, std::size_t size) -> long {
                  some = !some;
                  if (some) return ::write(fd, data, size / 2);
                  errno = ENOSPC;
                  return -1;
                },
                {},
                {}});
  EXPECT_FALSE(journal.AppendRow(Row(2)));
  // The earlier journal survives unchanged. The listing below proves no temporary or partial file
  // is left beside it.
  EXPECT_EQ(test::ReadFile(File()), before);
  EXPECT_EQ(messages.Messages, std::vector<std::string>{"Журнал не записан: " + File() +
                                                        " (на диске нет места); прежний журнал не тронут."});
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.Native() + "data/J")) left.push_back(entry.path().string());
  EXPECT_EQ(left, std::vector<std::string>{File()});
}

TEST_F(JournalTest, ALinkStandingForTheJournalIsReplacedNeverWrittenThrough) {
  const std::string elsewhere = temp.Write("elsewhere.htm", "<p>not the journal</p><insert>");
  fs::create_directories(temp.Native() + "data/J");
  // One target exists and one does not, so both a live and a dangling link are tried. Each time
  // the link is replaced by a regular file holding only the journal.
  for (const std::string& target : {elsewhere, temp.Native() + "created.htm"}) {
    fs::remove(File());
    fs::create_symlink(target, File());
    ASSERT_TRUE(journal.AppendRow(Row(3))) << target;
    EXPECT_FALSE(fs::is_symlink(File())) << target;
    const std::string text = test::ReadFile(File());
    EXPECT_EQ(text.find("not the journal"), std::string::npos) << target;  // what the link led to is not read
    EXPECT_NE(text.find(Cell(3)), std::string::npos) << target;
  }
  // Neither link target is touched: the existing one keeps its text and the missing one is never
  // created.
  EXPECT_EQ(test::ReadFile(elsewhere), "<p>not the journal</p><insert>");
  EXPECT_FALSE(fs::exists(temp.Native() + "created.htm"));
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(JournalTest, AJournalTooLargeToReadIsKept) {
  fs::create_directories(temp.Native() + "data/J");
  temp.Write("data/J/Journal.htm", "<insert>");
  // 100u << 20 is 104857600 bytes, 100 MB, above the 16 MB limit the message quotes. The refusal
  // must not read, rewrite or shrink it.
  fs::resize_file(File(), 100u << 20);
  EXPECT_FALSE(journal.AppendRow(Row(4)));
  EXPECT_EQ(fs::file_size(File()), 100u << 20);
  EXPECT_EQ(messages.Messages, std::vector<std::string>{"Файл слишком велик и не прочитан: " + File() +
                                                        " (100 МБ, а допустимо не больше 16 МБ)"});
}

TEST_F(JournalTest, AJournalFolderLeadingOutOfTheDataFolderIsRefused) {
  fs::create_directories(temp.Native() + "data");
  fs::create_directories(temp.Native() + "elsewhere");
  // The journal folder itself is a link to a folder outside the data folder. Nothing may be
  // created through it, and one message explains why.
  fs::create_directory_symlink(temp.Native() + "elsewhere", temp.Native() + "data/J");
  EXPECT_FALSE(journal.AppendRow(Row(5)));
  EXPECT_TRUE(fs::is_empty(temp.Native() + "elsewhere"));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages.front().find("ведёт за пределы папки данных"), std::string::npos);
}

}  // namespace
}  // namespace kv
