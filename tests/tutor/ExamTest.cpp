// An exam on a small course: drawing, the countdown, the check with its
// colours and typed answers, the mark and the journal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <climits>

#include "TestSupport.h"
#include "TutorCourse.h"
#include "app/uMain.h"
#include "controls/skButtons.h"
#include "controls/skLabels.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "tutor/Exam.h"
#include "tutor/Journal.h"
#include "tutor/TutorScreen.h"
#include "util/Cp1251.h"
#include "util/DiskFile.h"
#include "util/Messages.h"
#include "util/Random.h"
#include "viewers/FormModel.h"
#include "viewers/PageBounds.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

using test::W;

std::string Choices(int questions) {
  std::string xml = "<LISTDATA title=\"t1.htm\" template=\"q1.htm\" rep_title=\"r1.htm\" rep_body=\"rq1.htm\">";
  for (int i = 0; i < questions; ++i)
    xml += "<q><QUESTBLOCK1><TEXT>choice" + std::to_string(i) +
           "</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>right</text><text>wrong</text></QUESTBLOCK2></q>";
  return xml + "</LISTDATA>";
}

class ExamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the question draw the same on every run, so the control counts and ids
    // below are stable.
    SeedRandom(1251);
    // Points the user data folder into the temporary course, so the journal folder J is created
    // under userdata there; TearDown unsets it again.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(course.Native() + "userdata"));
    course.Write("struct_main.txt", "[main]\r\ntype=form\r\n");
    course.Write("struct_other.txt", "[other]\r\ntype=form\r\n");
    course.Write("struct_show.txt", test::TutorShowDescription());
    course.Write("struct_progress.txt", "[progress_form]\r\ntype=form\r\n[progress]\r\ntype=progress_bar\r\n");
    // The search window reads its description and the topic list at start-up.
    course.Write("struct_searching.txt", test::SearchWindowDescription());
    course.Write("topic.xml", "<root/>");
    // Per the expectations below: timer=2 becomes 120 seconds, count_test=3;1 draws three
    // questions from a.xml and one from b.xml, and only the true and false colours are looked for
    // in the report.
    course.Write("options.txt",
                 "dir_test=test\\\r\ndir_journal=J\r\ncolor_true=#00FF00\r\ncolor_false=#FF0000\r\ncolor_text=#000080\r\n"
                 "timer=2\r\ncount_test=3;1\r\nfile_test=test\\a.xml;test\\b.xml\r\ntype_test=0;0\r\n");
    // Four questions with three drawn, so which one is left out depends on the seed.
    course.Write("test/a.xml", Choices(4));
    // The only question of the second test is typed: its QUESTBLOCK2 is empty and RIGHTANSWER
    // holds the accepted answer with its separ attribute.
    course.Write("test/b.xml",
                 W("<LISTDATA title=\"t2.htm\" template=\"q2.htm\" rep_title=\"r2.htm\" rep_body=\"rq2.htm\">"
                   "<q><QUESTBLOCK1><TEXT>город</TEXT></QUESTBLOCK1><QUESTBLOCK2/>"
                   "<RIGHTANSWER separ=\",\">Москва</RIGHTANSWER></q></LISTDATA>"));
    course.Write("test/header.htm", "<html><body>");
    course.Write("test/footer.htm", "</body></html>");
    // Each title and report-title part holds just its own name, so the page text shows which parts
    // were joined.
    for (const char* part : {"t1.htm", "t2.htm", "r1.htm", "r2.htm"}) course.Write(std::string("test/") + part, part);
    // The need attribute carries whether an answer is the right one; Answer reads it to pick a
    // choice, so every radio in this template must have it.
    course.Write("test/q1.htm",
                 "<p><num>. <quest><ans1><input type=\"radio\" name=\"a<num>\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
                 "<ans2><input type=\"radio\" name=\"a<num>\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2></p>");
    // In the report, the tdparam places are where the check puts the answer cell's colour, as the
    // bgcolor="green" expectation further down shows.
    course.Write("test/rq1.htm",
                 "<table><tr><ans1><td tdparam1><input type=\"radio\" id=\"<id1>\"><answer1></td></ans1>"
                 "<ans2><td tdparam2><input type=\"radio\" id=\"<id2>\"><answer2></td></ans2></tr></table>");
    course.Write("test/q2.htm", "<p><quest> <input type=\"text\" id=\"<id_textfield>\"></p>");
    // The rans block adds a second field holding the right answer; the tests expect it empty when
    // the typed answer was right.
    course.Write("test/rq2.htm",
                 "<p><input type=\"text\" inputparam1 need=\"<need>\" separ=\"<separ>\">"
                 "<rans> <input type=\"text\" value=\"<rightanswer>\"></rans></p>");
    // Journal rows go where the <insert> marker stands; a template without it is reported and
    // nothing is written.
    course.Write("content/Journal.htm", "<html><body><table>\r\n<insert>\r\n</table></body></html>");
  }
  void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

  static void Run(TfrmMain& window, const std::string& command) {
    TSkStract::Guarded([&] { window.StractShow()->RunCommandString(command); });
  }
  static TFormModel& Forms(TfrmMain& window) { return window.Screen().Html()->Forms(); }
  // Answers every question: the right choice or the wrong one, and the typed answer.
  static void Answer(TfrmMain& window, bool right, const QString& typed) {
    TFormModel& forms = Forms(window);
    for (const auto& control : forms.Controls()) {
      // Every text field gets the typed text whether the choices are answered right or wrong.
      if (control.Kind == TFormModel::TKind::Text) forms.SetText(control.Index, typed);
      if (control.Kind != TFormModel::TKind::Radio) continue;
      // With right false the wrong answer of each question is checked, so every question is
      // answered.
      const bool need = control.Attributes.at("need") == "1";
      if (need == right) forms.SetChecked(control.Index, true);
    }
  }
  std::string JournalText(TfrmMain& window) { return test::ReadFile(NativePathOf(window.Journal().File())); }

  test::TTempCourse course;
  test::TMessageCapture messages;
};

TEST_F(ExamTest, AllRightGivesFiveAndAJournalRow) {
  TfrmMain window;
  // The check before any exam has started must create no journal file.
  Run(window, "test_examen");  // before any exam: nothing
  EXPECT_FALSE(window.Journal().Exists());
  Run(window, "go_examen");
  EXPECT_TRUE(window.Exam().Running());
  EXPECT_TRUE(window.Timer().isActive());
  EXPECT_EQ(window.State().Remaining, 120);
  // Ids run 1 to 6 for the six radios of the three choice questions, and 7 for the typed field,
  // the last one made.
  EXPECT_EQ(window.State().ControlId, 7);  // 3 questions of 2 answers, then the typed field
  // Eight parts: the header, a.xml's title and three questions, b.xml's title and one question,
  // and the footer.
  EXPECT_EQ(window.Exam().TestParts().Size(), 1 + 1 + 3 + 1 + 1 + 1);
  int radios = 0;
  for (const auto& control : Forms(window).Controls())
    if (control.Kind == TFormModel::TKind::Radio) {
      ++radios;
      EXPECT_FALSE(Forms(window).Checked(control.Index));
    }
  EXPECT_EQ(radios, 6);
  // The real timer is stopped so that ticks come only from the direct calls: two ticks take 120 to
  // 118, shown as 00:01:58.
  window.Timer().stop();
  window.Exam().TimerTimer();
  window.Exam().TimerTimer();
  EXPECT_EQ(window.State().Remaining, 118);
  EXPECT_EQ(window.Screen().TimerLabel()->text(), "00:01:58");
  // Spaces around the answer and a different case still count as right, as RightCount 4 shows.
  Answer(window, true, ToQString(W(" москва ")));
  Run(window, "test_examen");
  EXPECT_FALSE(window.Exam().Running());
  EXPECT_FALSE(window.Timer().isActive());
  // Four right means three choice questions plus the typed one; 4/4 gives mark 5, and the two
  // hand-driven ticks are the 00:00:02 in the journal.
  EXPECT_EQ(window.State().RightCount, 4);
  const QString report = window.Screen().Html()->PageText();
  EXPECT_TRUE(report.contains("#00ff00", Qt::CaseInsensitive));
  EXPECT_FALSE(report.contains("#ff0000", Qt::CaseInsensitive));
  const std::string journal = JournalText(window);
  EXPECT_NE(journal.find("<td>4/4</td> <td>5</td>"), std::string::npos) << journal;
  EXPECT_NE(journal.find("<td>00:00:02</td>"), std::string::npos);
  // The typed answer is shown as given, right, and read-only; the field with the right answer goes.
  TFormModel& forms = Forms(window);
  // The typed field keeps id 7 in the report, and the right-answer field from rans follows it at
  // the next index.
  const int typed = forms.IndexOfId("7");
  ASSERT_GE(typed, 0);
  EXPECT_EQ(FromQString(forms.Text(typed)), W(" москва "));
  EXPECT_TRUE(forms.ReadOnly(typed));
  EXPECT_EQ(forms.Text(typed + 1), QString());
  // The chosen answers are carried over to the report.
  int chosen = 0;
  for (const auto& control : forms.Controls())
    if (control.Kind == TFormModel::TKind::Radio && forms.Checked(control.Index)) ++chosen;
  // Only the three checked radios from the question page come over; the report's other radios stay
  // unchecked.
  EXPECT_EQ(chosen, 3);
  // The pupil is told the mark beside the report.
  auto* mark = window.StractShow()->GetLabel("label_mark");
  EXPECT_FALSE(mark->isHidden());
  EXPECT_EQ(mark->text(), QString::fromUtf8("Оценка: 5 · 4 из 4"));
  // Once the exam is over, another check must leave the journal exactly as it was.
  Run(window, "test_examen");  // a second check adds no second row
  EXPECT_EQ(JournalText(window), journal);
  EXPECT_TRUE(messages.Messages.empty()) << (messages.Messages.empty() ? "" : messages.Messages.front());
}

TEST_F(ExamTest, AllWrongGivesTwoAndTheRightAnswersShow) {
  TfrmMain window;
  Run(window, "go_examen");
  // Each choice question gets its wrong answer, and the typed answer is wrong too.
  Answer(window, false, "Париж");
  Run(window, "test_examen");
  // No right answers gives mark 2 in the journal row.
  EXPECT_EQ(window.State().RightCount, 0);
  const QString report = window.Screen().Html()->PageText();
  // Chosen wrong answers are red, the right ones not chosen green.
  EXPECT_TRUE(report.contains("#ff0000", Qt::CaseInsensitive));
  EXPECT_TRUE(report.contains("#00ff00", Qt::CaseInsensitive));
  TFormModel& forms = Forms(window);
  const int typed = forms.IndexOfId("7");
  EXPECT_EQ(FromQString(forms.Text(typed + 1)), W("Москва"));  // the right answer beside the wrong one
  EXPECT_NE(JournalText(window).find("<td>0/4</td> <td>2</td>"), std::string::npos);
  // A second exam: new draw, the second row after the first.
  Run(window, "test_rep");
  Answer(window, true, ToQString(W("Москва")));
  Run(window, "test_examen");
  const std::string journal = JournalText(window);
  EXPECT_LT(journal.find("0/4"), journal.find("4/4"));
  EXPECT_TRUE(messages.Messages.empty()) << (messages.Messages.empty() ? "" : messages.Messages.front());
}

TEST_F(ExamTest, TheCountdownChecksAtZeroWithTheWholeTimeUsed) {
  TfrmMain window;
  Run(window, "go_examen");
  window.Timer().stop();
  // Running every one of the 120 seconds down checks the exam by itself with nothing answered:
  // 0/4, mark 2, and the full 00:02:00 as time used.
  for (int i = 0; i < 120; ++i) window.Exam().TimerTimer();
  EXPECT_FALSE(window.Exam().Running());
  EXPECT_NE(JournalText(window).find("<td>0/4</td> <td>2</td> <td>"), std::string::npos);
  EXPECT_NE(JournalText(window).find("<td>00:02:00</td>"), std::string::npos);
}

TEST_F(ExamTest, LeavingARunningExamAsksFirstAndGivesItUp) {
  TfrmMain window;
  Run(window, "go_examen");
  const std::string page = window.Screen().Html()->PlainText();
  std::vector<std::string> asked;
  bool answer = false;
  // The sink stands in for the yes/no dialog and records each question in UTF-8; the old sink is
  // put back once the test is done with it.
  const TQuestionSink old = SetQuestionSink([&](const std::string& question) {
    asked.push_back(Cp1251ToUtf8(question));
    return answer;
  });
  // Every way to another screen asks; "no" keeps the exam as it was.
  for (const char* command : {"go_next", "go_back", "test_go", "goto*1", "info*1"}) Run(window, command);
  EXPECT_EQ(asked, std::vector<std::string>(5, "Экзамен не закончен. Выйти без оценки?"));
  EXPECT_TRUE(window.Exam().Running());
  EXPECT_EQ(window.Screen().Html()->PlainText(), page);
  // During an exam the search command neither asks nor reports anything.
  Run(window, "go_to_find");  // searching is off during an exam: no question, nothing
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_TRUE(messages.Messages.empty());
  // "Yes" gives it up, and the new screen has exactly its own settings.
  answer = true;
  Run(window, "goto*1");
  SetQuestionSink(old);
  EXPECT_FALSE(window.Exam().Running());
  EXPECT_FALSE(window.Timer().isActive());
  TSkStract& show = *window.StractShow();
  // Per the comment above, after giving up, the new screen's own buttons must be enabled, and the
  // exam's no-test and check buttons must be hidden.
  for (const char* mode : {"but_info", "but_hpora", "but_examen", "but_find", "but_go_home"})
    EXPECT_TRUE(show.GetSpButton(mode)->isEnabled()) << mode;
  EXPECT_TRUE(show.GetSpButton("but_no_test")->isHidden());
  EXPECT_TRUE(show.GetSpButton("but_test_examen")->isHidden());
  // A given-up exam is never marked, so checking now writes no journal.
  Run(window, "test_examen");
  EXPECT_FALSE(window.Journal().Exists());
}

TEST_F(ExamTest, ClosingThePlayerDuringAnExamAsksFirst) {
  TfrmMain window;
  window.show();
  Run(window, "go_examen");
  const TQuestionSink old = SetQuestionSink([](const std::string&) { return false; });
  // The window refuses to close while the answer is no, and the exam stays running.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.Exam().Running());
  SetQuestionSink([](const std::string&) { return true; });
  EXPECT_TRUE(window.close());
  SetQuestionSink(old);
  EXPECT_FALSE(window.Exam().Running());
}

TEST_F(ExamTest, FaultyTestFilesAreNamedAndTheSoundTestsStillRun) {
  // Three faulty second tests: unclosed markup, a wrong root element, and a file with no question
  // for a count of one.
  const std::pair<std::string, const char*> faults[] = {
      {"<LISTDATA><q>", "не прочитан"},
      {"<other/>", "не прочитан"},
      {Choices(0) , "вопросов 0, а задано 1"},
  };
  for (const auto& [xml, expected] : faults) {
    SCOPED_TRACE(expected);
    course.Write("test/b.xml", xml);
    messages.Messages.clear();
    TfrmMain window;
    Run(window, "go_examen");
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages.front().find(expected), std::string::npos) << messages.Messages.front();
    // Six controls mean a.xml's three questions were still built, each fault costing only its own
    // test.
    EXPECT_EQ(window.State().ControlId, 6);  // the first test is there
  }
}

TEST_F(ExamTest, AJournalTemplateWithoutTheMarkerIsReportedAndNothingIsWritten) {
  course.Write("content/Journal.htm", "<html><body>no marker</body></html>");
  TfrmMain window;
  Run(window, "go_examen");
  Run(window, "test_examen");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages.front().find("<insert>"), std::string::npos);
  EXPECT_FALSE(window.Journal().Exists());
}

TEST_F(ExamTest, AnAnswerColourThatIsNoColourCostsNoMark) {
  // The report's cells take the colours as written; the typed fields keep the look's own.
  course.Write("options.txt",
               "dir_test=test\\\r\ndir_journal=J\r\ncolor_true=green\r\n"
               "timer=2\r\ncount_test=3;1\r\nfile_test=test\\a.xml;test\\b.xml\r\ntype_test=0;0\r\n");
  TfrmMain window;
  Run(window, "go_examen");
  Answer(window, true, ToQString(W("Москва")));
  Run(window, "test_examen");
  EXPECT_FALSE(window.Exam().Running());
  EXPECT_EQ(window.State().RightCount, 4);
  EXPECT_NE(JournalText(window).find("<td>4/4</td> <td>5</td>"), std::string::npos);
  EXPECT_TRUE(window.Screen().Html()->PageText().contains("bgcolor=\"green\""));
  const int typed = Forms(window).IndexOfId("7");
  ASSERT_GE(typed, 0);
  // The typed field gets no background colour, yet it is still made read-only.
  EXPECT_FALSE(Forms(window).Controls()[typed].Background.isValid());
  EXPECT_TRUE(Forms(window).ReadOnly(typed));
}

TEST_F(ExamTest, AJournalThatCannotBeWrittenIsReported) {
  // A file stands where the journal's folder should be.
  course.Write("userdata/J", "not a folder");
  TfrmMain window;
  Run(window, "go_examen");
  Run(window, "test_examen");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages.front().find("Журнал не записан"), std::string::npos);
  EXPECT_EQ(test::ReadFile(course.Native() + "userdata/J"), "not a folder");
}

// Options asking for every question of a huge file and for more minutes
// than seconds can count: the exam takes what its page can make controls
// for, says so once, and runs and checks as any other.
TEST_F(ExamTest, AHugeExamStopsAtItsBoundAndStillRunsAndChecks) {
  // timer=2147483647 minutes is far more seconds than an int holds; the countdown is expected to
  // sit at INT_MAX - 1.
  course.Write("options.txt",
               "dir_test=test\\\r\ndir_journal=J\r\ncolor_true=#00FF00\r\ncolor_false=#FF0000\r\n"
               "timer=2147483647\r\ncount_test=5000\r\nfile_test=test\\a.xml\r\ntype_test=0\r\n");
  course.Write("test/a.xml", Choices(5000));
  TfrmMain window;
  Run(window, "go_examen");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages.front().find("слишком большим"), std::string::npos);
  EXPECT_TRUE(window.Exam().Running());
  EXPECT_EQ(window.State().Remaining, INT_MAX - 1);
  // With two radios per question, the form stops at kMaxFormControls controls, so the right count
  // is half of that.
  EXPECT_EQ(window.State().ControlId, kMaxFormControls);
  EXPECT_EQ(Forms(window).Controls().size(), static_cast<std::size_t>(kMaxFormControls));
  // There are no text fields here, so the empty text is never used.
  Answer(window, true, "");
  Run(window, "test_examen");
  EXPECT_EQ(window.State().RightCount, kMaxFormControls / 2);
  // The check adds no message beyond the single one from the start.
  EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST_F(ExamTest, TheSameSeedDrawsTheSameExam) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // Reseeding before each window makes both runs draw from the same sequence, so their joined
    // parts must match.
    SeedRandom(77);
    TfrmMain window;
    Run(window, "go_examen");
    const std::string page = window.Exam().TestParts().Joined();
    if (run == 0) first = page;
    else EXPECT_EQ(page, first);
  }
}

}  // namespace
}  // namespace kv
