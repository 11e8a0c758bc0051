// Course files handed to the desktop: documents open, programs start only
// when the user agrees, nothing outside the course is opened or started.
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopRecorder.h"
#include "TestSupport.h"
#include "platform/SystemServices.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Each test gets a question sink and a desktop recorder. The sink records every question,
// converted from CP1251 to UTF-8, and replies with the answer field. The recorder writes each
// shell call into shell. The destructor puts both previous handlers back.
class DesktopTest : public testing::Test {
 protected:
  DesktopTest()
      : FOldQuestions(SetQuestionSink([this](const std::string& question) {
          questions.push_back(Cp1251ToUtf8(question));
          return answer;
        })) {}
  ~DesktopTest() override {
    SetDesktop(FOldDesktop);
    SetQuestionSink(FOldQuestions);
  }

  test::TTempCourse temp;
  test::TMessageCapture messages;
  std::vector<std::string> shell;
  std::vector<std::string> questions;
  bool answer = false;
  // Members are built in declaration order, so shell already exists when the recorder is made from
  // it.
  TDesktop FOldDesktop = SetDesktop(test::DesktopRecorder(shell));
  TQuestionSink FOldQuestions;
};

// An empty expected text stands for no entry at all.
std::vector<std::string> Only(const std::string& text) {
  return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
}

TEST_F(DesktopTest, RunOpensDocumentsAndStartsProgramsOnlyWhenTheUserAgrees) {
  const std::string outside = temp.Write("outside.sh", "#!/bin/sh\n");
  const std::string course = temp.Enter("course");
  const std::string manual = temp.Write("course/manual.pdf", "%PDF-1.4");
  const std::string tool = temp.Write("course/tools/setup.sh", "#!/bin/sh\n");
  std::filesystem::create_symlink(outside, course + "link.pdf");
  const std::string ask = "Запустить программу " + tool + "?";
  struct TCase {
    std::string File, Parameters, Verb;
    bool Answer;
    std::string Shell, Question, Message;
  };
  // Backslash paths resolve inside the course. "\\tools\\SETUP.sh", with a leading separator and a
  // different letter case, still reaches the tool and asks, but the answer false starts nothing. A
  // started program gets its parameters split with the quotes removed ("-x \"a b\"" gives -x and a
  // b), and the tool's folder as its working folder. The symlink, the parent path and absolute
  // paths outside the course are refused, and the message names the resolved target.
  const TCase cases[] = {
      {"manual.pdf", "-p 3", "open", false, "open|" + manual, "", ""},
      {"tools\\setup.sh", "-x \"a b\"", "open", true, "start|" + tool + "|-x|a b|" + course + "tools", ask, ""},
      {"\\tools\\SETUP.sh", "", "open", false, "", ask, ""},
      {"tools\\setup.sh", "", "edit", true, "", "",
       "Программы по ссылкам не запускаются, открываются только документы:\r\n" + tool},
      {"..\\outside.sh", "", "open", true, "", "", "Файл лежит вне папки курса и не открывается:\r\n" + outside},
      {outside, "", "open", true, "", "", "Файл лежит вне папки курса и не открывается:\r\n" + outside},
      {"link.pdf", "", "open", true, "", "", "Файл лежит вне папки курса и не открывается:\r\n" + outside},
      {"/bin/sh", "-c id", "open", true, "", "", "Файл лежит вне папки курса и не открывается:\r\n/bin/sh"},
      {"missing.exe", "", "open", true, "", "", "Не найден файл \r\nmissing.exe"},
  };
  for (const TCase& c : cases) {
    shell.clear();
    questions.clear();
    messages.Messages.clear();
    answer = c.Answer;
    ShellOpen(c.File, c.Parameters, c.Verb);
    EXPECT_EQ(shell, Only(c.Shell)) << c.File;
    EXPECT_EQ(questions, Only(c.Question)) << c.File;
    EXPECT_EQ(messages.Messages, Only(c.Message)) << c.File;
  }
  // A document is all a link may open: a program is refused without a question.
  shell.clear();
  questions.clear();
  answer = true;
  EXPECT_FALSE(OpenDocument(ProgramFolder() + "tools\\setup.sh"));
  EXPECT_TRUE(OpenDocument(ProgramFolder() + "manual.pdf"));
  EXPECT_EQ(shell, Only("open|" + manual));
  EXPECT_TRUE(questions.empty());
}

// The real desktop's run waits for the program and tells how it ended.
TEST(RunProgram, ReportsExitCodeAndOutput) {
  const TDesktop old = SetDesktop({});
  struct TCase {
    QString Program;
    QStringList Arguments;
    int ExitCode;
    QByteArray Output;
  };
  const TCase cases[] = {
      {"echo", {"a b", "'c'"}, 0, "a b 'c'\n"},
      {"false", {}, 1, ""},
      {"/nonexistent/tool", {}, -1, ""},
  };
  for (const TCase& c : cases) {
    // Bare names are looked up with FindProgram, while an absolute path is passed as it is, so a
    // program that is missing still reaches RunProgram and reports -1.
    const QString program = c.Program.startsWith('/') ? c.Program : FindProgram(c.Program);
    ASSERT_FALSE(program.isEmpty()) << c.Program.toStdString();
    const TProgramRun run = RunProgram(program, c.Arguments);
    EXPECT_FALSE(run.TimedOut) << c.Program.toStdString();
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Program.toStdString();
    EXPECT_EQ(run.Output, c.Output) << c.Program.toStdString();
  }
  SetDesktop(old);
}

}  // namespace
}  // namespace kv
