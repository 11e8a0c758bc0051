/*
 * Tests the exam self-check by writing a small two-test course into a temporary folder, running
 * ExamSelfTest over it with five seeds, and reading the findings in the report. ExamCourse builds
 * the sound course as a map from file name to bytes. Replace seeds one fault into it by swapping
 * the first match of a fragment, and SelfTest writes the map out and returns the report. The demo
 * course and the sound course must report nothing. Each seeded fault must give only errors in the
 * expected file, and at least one of them must hold every expected word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TestSupport.h"
#include "check/ExamSelfTest.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

using test::TTempCourse;

// A course with an exam of two tests, one question each: a choice and a
// typed answer, each test with its own templates, and its journal.
std::map<std::string, std::string> ExamCourse() {
  return {
      {"options.txt",
       "dir_test=test\\\r\ndir_journal=Kv\\Test\r\ncolor_true=#C8F0C8\r\ncolor_false=#F8CACA\r\ntimer=5\r\n"
       "count_test=1;1\r\nfile_test=test\\t1.xml;test\\t2.xml\r\ntype_test=0;0\r\n"},
      {"content/Journal.htm", "<html><body><table>\r\n<insert>\r\n</table></body></html>\r\n"},
      {"test/header.htm", "<html><body>"},
      {"test/footer.htm", "</body></html>"},
      {"test/title.htm", "<h2>Test</h2>"},
      {"test/t1.xml",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
       "<LISTDATA title=\"title.htm\" template=\"body1.htm\" rep_title=\"title.htm\" rep_body=\"rep1.htm\">\r\n"
       "  <QUESTION>\r\n"
       "    <QUESTBLOCK1><TEXT>Which is liquid?</TEXT></QUESTBLOCK1>\r\n"
       "    <QUESTBLOCK2><text>water</text><text>ice</text></QUESTBLOCK2>\r\n"
       "  </QUESTION>\r\n"
       "</LISTDATA>\r\n"},
      {"test/body1.htm",
       "<p><num>. <quest></p>\r\n"
       "<ans1><p><input type=\"radio\" name=\"q<num>\" id=\"<id1>\" need=\"<need1>\"> <answer1></p></ans1>\r\n"
       "<ans2><p><input type=\"radio\" name=\"q<num>\" id=\"<id2>\" need=\"<need2>\"> <answer2></p></ans2>\r\n"},
      {"test/rep1.htm",
       "<table><ans1><tr><td tdparam1><answer1></td></tr></ans1>\r\n"
       "<ans2><tr><td tdparam2><answer2></td></tr></ans2></table>\r\n"},
      {"test/t2.xml",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
       "<LISTDATA title=\"title.htm\" template=\"body2.htm\" rep_title=\"title.htm\" rep_body=\"rep2.htm\">\r\n"
       "  <QUESTION>\r\n"
       "    <QUESTBLOCK1><TEXT>Name the gas we breathe</TEXT></QUESTBLOCK1>\r\n"
       "    <QUESTBLOCK2><text>oxygen</text></QUESTBLOCK2>\r\n"
       "    <RIGHTANSWER>oxygen</RIGHTANSWER>\r\n"
       "  </QUESTION>\r\n"
       "</LISTDATA>\r\n"},
      {"test/body2.htm", "<p><num>. <quest></p>\r\n<p><input type=\"text\" id=\"<id_textfield>\"></p>\r\n"},
      {"test/rep2.htm",
       "<p><num>. <quest></p>\r\n<p><input type=\"text\" inputparam1 need=\"<need>\" separ=\"<separ>\"></p>\r\n"
       "<rans><p><input type=\"text\" value=\"<rightanswer>\" readonly></p></rans>\r\n"},
  };
}

// Five seeds. The mark finding in the last test says "5 из 5 вариантов", which ties that expected
// text to this number.
TCheckReport SelfTest(const std::map<std::string, std::string>& course) {
  TTempCourse folder;
  // Keys are written with '/', while findings name files with backslashes, as "test\\t2.xml" in
  // the cases.
  for (const auto& [name, bytes] : course) folder.Write(name, bytes);
  return ExamSelfTest(folder.Native(), 5);
}

// ASSERT_NE inside this void helper returns only from Replace. A fragment missing from the file
// therefore fails the test and prints the fragment, but the case still runs on the unchanged text.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  // Only the first match is replaced. Fragments that occur twice, such as name="q<num>" in
  // body1.htm, are spelled together with the id that follows them so that each change hits the
  // intended button.
  text.replace(at, from.size(), to);
}

TEST(ExamSelfTest, TheDemoCoursesExamPasses) {
  // KV_COURSES_DIR is a string macro pasted before "/demo". The shipped demo course's exam must
  // produce an empty report text.
  const TCheckReport report = ExamSelfTest(KV_COURSES_DIR "/demo", kDefaultExamSeeds);
  EXPECT_EQ(report.AsText(), "");
}

TEST(ExamSelfTest, ASoundExamHasNoFindings) { EXPECT_EQ(SelfTest(ExamCourse()).AsText(), ""); }

// Each case edits a fresh copy of the sound course and expects every finding, except the lost-mark
// one, to be an error in FindingFile.
TEST(ExamSelfTest, NamesTheQuestionThatCannotBeAnsweredRightOrIsNotMarked) {
  struct TChange {
    const char* File;
    const char* From;
    const char* To;
  };
  // A second choice question, both of whose buttons are named alike.
  const std::vector<TChange> oneName = {
      {"options.txt", "count_test=1;1", "count_test=2;1"},
      {"test/t1.xml", "</LISTDATA>",
       "<QUESTION><QUESTBLOCK1><TEXT>Which is solid?</TEXT></QUESTBLOCK1>"
       "<QUESTBLOCK2><text>ice</text><text>steam</text></QUESTBLOCK2></QUESTION></LISTDATA>"},
      {"test/body1.htm", "name=\"q<num>\" id=\"<id1>\"", "name=\"q\" id=\"<id1>\""},
      {"test/body1.htm", "name=\"q<num>\" id=\"<id2>\"", "name=\"q\" id=\"<id2>\""}};
  const struct {
    std::vector<TChange> Changes;
    const char* FindingFile;
    int Line;  // -1: any question of the file
    std::vector<const char*> Words;
  } cases[] = {
      {{{"test/body2.htm", " id=\"<id_textfield>\"", ""}}, "test\\t2.xml", 3,
       {"Name the gas we breathe", "RIGHTANSWER", "test\\body2.htm", "<id_textfield>"}},
      {{{"test/rep2.htm", " inputparam1", ""}}, "test\\t2.xml", 3, {"Name the gas", "inputparam1", "test\\rep2.htm"}},
      {{{"test/rep2.htm", " need=\"<need>\"", ""}}, "test\\t2.xml", 3, {"Name the gas", "need=\"<need>\""}},
      {{{"test/t2.xml", "<RIGHTANSWER>oxygen", "<RIGHTANSWER>pure oxygen"}}, "test\\t2.xml", 3,
       {"pure oxygen", "пробел", "$1pure oxygen"}},
      {{{"test/t2.xml", "<RIGHTANSWER>oxygen", "<RIGHTANSWER>$2oxygen"}}, "test\\t2.xml", 3, {"$2oxygen", "0 и 1"}},
      {{{"test/body1.htm", " need=\"<need1>\"", ""}}, "test\\t1.xml", 3, {"Which is liquid?", "<needN>"}},
      {{{"test/rep1.htm", "<td tdparam1>", "<td>"}}, "test\\t1.xml", 3,
       {"Which is liquid?", "не окрашивает верный ответ", "test\\rep1.htm", "tdparam"}},
      {oneName, "test\\t1.xml", -1, {"снимается ответом на другой вопрос", "name=\"q\""}},
      {{{"content/Journal.htm", "<insert>", ""}}, "content\\Journal.htm", 0, {"<insert>"}},
      {{{"options.txt", "color_true=#C8F0C8", ""}}, "options.txt", 0, {"color_true"}},
      {{{"options.txt", "color_false=#F8CACA", "color_false=pink"}}, "options.txt", 0, {"color_false «pink»", "#RRGGBB"}},
  };
  // The trace is labelled by the last change, because the first changes of oneName only add a
  // question and raise count_test, while its last change is the one that seeds the fault.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Changes.back().File) + ": " + c.Changes.back().From);
    std::map<std::string, std::string> course = ExamCourse();
    for (const TChange& change : c.Changes) Replace(course[change.File], change.From, change.To);
    const TCheckReport report = SelfTest(course);
    // Besides the mark a question lost, which the mark's own finding says.
    std::vector<TFinding> findings;
    // Text is compared in UTF-8 because findings hold Windows-1251. A fault that costs a question
    // also lowers the mark, and that finding is reported on options.txt, so it is dropped here or
    // it would fail the FindingFile check.
    for (const TFinding& finding : report.Findings())
      if (Cp1251ToUtf8(finding.Text).find("все ответы верные, а оценка не «5»") == std::string::npos)
        findings.push_back(finding);
    // ASSERT ends the whole test at the first case that yields nothing else, rather than only
    // failing that case.
    ASSERT_FALSE(findings.empty());
    bool named = false;
    for (const TFinding& finding : findings) {
      EXPECT_EQ(finding.File, c.FindingFile) << report.AsText();
      if (c.Line >= 0) {
        EXPECT_EQ(finding.Line, c.Line);
      }
      EXPECT_EQ(finding.Severity, TSeverity::Error);
      const std::string text = Cp1251ToUtf8(finding.Text);
      // named accumulates over the findings, but a single finding must hold all the words. Words
      // spread across several findings do not count.
      named = named || std::all_of(c.Words.begin(), c.Words.end(),
                                   [&](const char* word) { return text.find(word) != std::string::npos; });
    }
    EXPECT_TRUE(named) << report.AsText();
  }
}

TEST(ExamSelfTest, AWrongExamThatIsNotMarkedTwoAndAMissingQuestionAreFound) {
  // A report field that carries the right answer in itself and checks it: a
  // pupil who types nothing is right.
  std::map<std::string, std::string> selfAnswering = ExamCourse();
  // The field is put just before <rans>, so it lands in the report body of t2's typed question.
  Replace(selfAnswering["test/rep2.htm"], "<rans>",
          "<input type=\"text\" id=\"99\" need=\"<need>\" value=\"<need>\"><rans>");
  const std::string text = SelfTest(selfAnswering).AsText();
  // An all-wrong pass still scores above the lowest mark, and the message says so.
  EXPECT_NE(text.find("все ответы неверные, а оценка не «2»"), std::string::npos) << text;

  // A test asking for more questions than it has: the player says so and a
  // pupil who knows everything gets less than 5.
  std::map<std::string, std::string> short_ = ExamCourse();
  // t2.xml has one question but three are asked. The mark message counts 4 questions asked, which
  // is 1 from t1 plus 3 from t2.
  Replace(short_["options.txt"], "count_test=1;1", "count_test=1;3");
  const TCheckReport report = SelfTest(short_);
  const std::string said = report.AsText();
  // Findings print as "file: severity: text". This one is kept apart from the mark finding, which
  // is reported on options.txt.
  EXPECT_NE(said.find("test\\t2.xml: error: В тесте test\\t2.xml вопросов 1, а задано 3"), std::string::npos) << said;
  EXPECT_NE(said.find("options.txt: error: все ответы верные, а оценка не «5» (так в 5 из 5 вариантов); "
                      "например, в варианте 1 — «3», верных 1 из 4"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace kv
