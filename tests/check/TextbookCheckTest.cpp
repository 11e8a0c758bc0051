#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "check/CheckReport.h"
#include "check/CourseFiles.h"
#include "check/PageCheck.h"
#include "check/TextbookCheck.h"
#include "pack/PackWriter.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// A small textbook whose every file is sound: one topic with a page and a
// summary printed from two pictures, one test of a choice and a typed
// answer. Its topic list comes from the pack, the rest lies beside it.
std::map<std::string, std::string> CleanCourse() {
  // count_test=2 asks for both questions of t1.xml, and count="2" on the summary needs s1#1.jpg
  // and s1#2.jpg. Every link in t1.htm resolves: s1.htm#sum reaches the id in s1.htm, #top reaches
  // the anchor, and the pictures exist under pics and content.
  return {
      {"options.txt",
       "dir_info=content\\\r\ndir_test=test\\\r\ndir_journal=Kv\\Test\r\ncolor_true=#C8F0C8\r\n"
       "color_false=#F8CACA\r\nbefore_test=test\\before.htm\r\ntimer=10\r\ncount_test=2\r\n"
       "file_test=test\\t1.xml\r\ntype_test=0\r\n"},
      {"content/topic.xml",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n  <topic>\n    <name>One</name>\n"
       "    <html file=\"t1.htm\"/>\n    <hpora_name>One</hpora_name>\n"
       "    <hpora html=\"s1.htm\" file=\"s1.jpg\" count=\"2\"/>\n  </topic>\n</root>\n"},
      {"content/header.html", "<table>"},
      {"content/item.html", "<tr><td><img src=\"pics/dot.png\"><a href=\"%0:s*%1:d\">%2:s</a></td></tr>"},
      {"content/footer.html", "</table>"},
      {"content/t1.htm",
       "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>\n<body>\n<a name=\"top\"></a>\n"
       "<p><a href=\"s1.htm#sum\">summary</a> <a href=\"$info*0\">list</a> <a href=\"#top\">up</a></p>\n"
       "<img src=\"../pics/dot.png\"> <img src=\"%D0%B0.png\"><a href=\"../pics/big.jpg\">big</a>\n</body></html>\n"},
      {"content/s1.htm", "<h1 id=\"sum\">Summary</h1><table background=\"../pics/dot.png\"></table>"},
      {"content/style.css", "p { }"},
      {"content/\xE0.png", "png"},  // "а" in Windows-1251, which the page writes as a URL escapes it
      {"content/s1#1.jpg", "jpg"},
      {"content/s1#2.jpg", "jpg"},
      {"content/print_hpora_heder.html", "<html><body>"},
      {"content/print_hpora_per.html", "<x1>"},
      {"content/print_hpora_zad.html", "<x1>"},
      {"content/print_hpora_footer.html", "</body></html>"},
      {"content/Journal.htm", "<table>\r\n<insert>\r\n</table>\r\n"},
      {"pics/dot.png", "png"},
      {"pics/big.jpg", "jpg"},
      {"test/before.htm", "<a href=\"$go_test\">start</a>"},
      {"test/header.htm", "<html><body><form>"},
      {"test/footer.htm", "</form></body></html>"},
      {"test/title.htm", "<h2>Test</h2>"},
      {"test/rep_title.htm", "<h2>Report</h2>"},
      {"test/body.htm",
       "<p><num>. <quest></p><ans1><input type=\"radio\" id=\"<id1>\" need=\"<need1>\"><answer1></ans1>"
       "<ans2><input type=\"radio\" id=\"<id2>\" need=\"<need2>\"><answer2></ans2>"
       "<input type=\"text\" id=\"<id_textfield>\">"},
      {"test/rep_body.htm",
       "<p><num>. <quest></p><ans1><td tdparam1><answer1></td></ans1><ans2><td tdparam2><answer2></td></ans2>"
       "<rans><input inputparam1 value=\"<need>\"></rans>"},
      {"test/t1.xml",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
       "<LISTDATA title=\"title.htm\" template=\"body.htm\" rep_title=\"rep_title.htm\" rep_body=\"rep_body.htm\">\n"
       "  <QUESTION>\n    <QUESTBLOCK1><TEXT>Two?</TEXT></QUESTBLOCK1>\n"
       "    <QUESTBLOCK2><text>2</text><text>3</text></QUESTBLOCK2>\n  </QUESTION>\n"
       "  <QUESTION>\n    <QUESTBLOCK1><TEXT>Type two</TEXT></QUESTBLOCK1>\n"
       "    <QUESTBLOCK2><text>2</text></QUESTBLOCK2>\n    <RIGHTANSWER>2</RIGHTANSWER>\n  </QUESTION>\n"
       "</LISTDATA>\n"},
  };
}

TCheckReport CheckBook(const test::TTempCourse& course, const std::map<std::string, std::string>& files) {
  TPackWriter pack;
  for (const auto& [path, bytes] : files) {
    // Only the topic list goes into the pack, under a backslash path. Every other file is written
    // into the course folder.
    if (path == "content/topic.xml")
      pack.Add("content\\topic.xml", bytes, true);
    else
      course.Write(path, bytes);
  }
  // The pack name is appended directly to Native(), so that path is taken to end in a separator.
  pack.Write(course.Native() + "interface.dat");
  const TCourseFiles courseFiles(course.Native());
  TCheckReport report;
  // Both checks write into one report, so page findings must be expected too, or ExpectFindings
  // fails on them as unmatched.
  CheckTextbook(courseFiles, report);
  CheckPages(courseFiles, report);
  return report;
}

struct TExpected {
  std::string File;
  int Line;
  TSeverity Severity;
  std::string Words;  // UTF-8, a part of the text
};

// Every expected finding is there, and nothing else.
void ExpectFindings(const TCheckReport& report, const std::vector<TExpected>& expected) {
  // matched lets each report finding satisfy one expectation at most. A finding reported twice
  // therefore needs two expectations, or the second copy is flagged as unexpected.
  std::vector<bool> matched(report.Findings().size());
  for (const TExpected& e : expected) {
    bool found = false;
    // The first unmatched finding that fits is taken. An expectation with a looser fragment listed
    // first could take a finding that a later expectation needs.
    for (std::size_t i = 0; i < report.Findings().size() && !found; ++i) {
      const TFinding& f = report.Findings()[i];
      if (!matched[i] && f.File == e.File && f.Line == e.Line && f.Severity == e.Severity &&
          Cp1251ToUtf8(f.Text).find(e.Words) != std::string::npos)
        found = matched[i] = true;
    }
    EXPECT_TRUE(found) << e.File << ":" << e.Line << " " << e.Words << "\n" << report.AsText();
  }
  // Any finding that no expectation claimed fails here, with its file, line and text.
  for (std::size_t i = 0; i < matched.size(); ++i)
    EXPECT_TRUE(matched[i]) << "unexpected: " << report.Findings()[i].File << ":" << report.Findings()[i].Line << " "
                            << Cp1251ToUtf8(report.Findings()[i].Text);
}

TEST(TextbookCheck, SoundTextbookHasNoFindings) {
  test::TTempCourse course;
  const TCheckReport report = CheckBook(course, CleanCourse());
  EXPECT_TRUE(report.Findings().empty()) << report.AsText();
}

// A template serves every question of its test: what it lacks is said once,
// at the first question that needs it, with how many more do.
TEST(TextbookCheck, ATemplateFaultIsSaidOnceForAllItsQuestions) {
  test::TTempCourse course;
  auto files = CleanCourse();
  const std::string typed =
      "  <QUESTION>\n    <QUESTBLOCK1><TEXT>Type</TEXT></QUESTBLOCK1>\n"
      "    <QUESTBLOCK2><text>2</text></QUESTBLOCK2>\n    <RIGHTANSWER>2</RIGHTANSWER>\n  </QUESTION>\n";
  files["test/t1.xml"] =
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
      "<LISTDATA title=\"title.htm\" template=\"body.htm\" rep_title=\"rep_title.htm\" rep_body=\"rep_body.htm\">\n" +
      typed + typed + typed + "</LISTDATA>\n";
  files["test/body.htm"] = "<p><num>. <quest></p><input type=\"text\" id=\"answer\">";
  ExpectFindings(CheckBook(course, files),
                 {{"test\\t1.xml", 3, TSeverity::Error,
                   "нет <id_textfield>: у вопроса есть RIGHTANSWER, а ответ некуда ввести (и ещё вопросов этого теста: 2)"}});
}

TEST(TextbookCheck, NamesEachSeededFaultAtItsLine) {
  test::TTempCourse course;
  auto files = CleanCourse();
  files["options.txt"] =
      "dir_info=content\\\r\ndir_test=test\\\r\ndir_journal=..\\up\r\ncolor_true=$zz\r\n"
      "color_false=F8CACA\r\nbefore_test=test\\be_fore.htm\r\ntimer = 10\r\ncount_test=5;1\r\n"
      "file_test=test\\t1.xml\r\ntype_test=0\r\ndir_info=other\\\r\n";
  files["content/topic.xml"] =
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n  <topic format=\"2\">\n    <name>One</name>\n"
      "    <html file=\"T-1.htm\"/>\n  </topic>\n  <topic>\n    <hpora_name>One</hpora_name>\n"
      "    <hpora html=\"s1.htm\" file=\"s1.jpg\" count=\"3\"/>\n  </topic>\n  <topic>\n"
      "    <hpora html=\"s1.htm\" file=\"s1.jpg\" count=\"two\"/>\n  </topic>\n</root>\n";
  // The extra list-row template differs from item.html in its second placeholder and is reported
  // against the whole file.
  files["content/item2.html"] = "<a href=\"%0:s*%1:s\">%2:s</a>";
  files["test/t1.xml"] =
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
      "<LISTDATA title=\"title.htm\" template=\"body.htm\" rep_title=\"rep_title.htm\" rep_body=\"rep_body.htm\">\n"
      "  <QUESTION>\n    <QUESTBLOCK1><TEXT>Two?</TEXT></QUESTBLOCK1>\n"
      "    <QUESTBLOCK2><text>2</text><text>3</text><text>4</text></QUESTBLOCK2>\n  </QUESTION>\n"
      "  <QUESTION>\n    <QUESTBLOCK1><TEXT>Type two</TEXT></QUESTBLOCK1>\n"
      "    <QUESTBLOCK2><text>2</text></QUESTBLOCK2>\n    <RIGHTANSWER>2</RIGHTANSWER>\n    <TEXTFN>read.htm</TEXTFN>\n"
      "  </QUESTION>\n  <QUESTION>\n    <QUESTBLOCK1><TEXT>No answers</TEXT></QUESTBLOCK1>\n  </QUESTION>\n"
      "</LISTDATA>\n";
  // Without <id_textfield>, the typed question has nowhere to enter its answer. The report
  // template lacks tdparam, inputparam1 and <need>, and only the tdparam finding falls on the
  // template file itself.
  files["test/body.htm"] = "<p><num>. <quest></p><ans1><answer1> <need1></ans1><ans2><answer2> <need2></ans2>";
  files["test/rep_body.htm"] = "<p><num>. <quest></p><answer1><answer2>";
  // The uppercase <INSERT> is not taken for the insert mark, so the journal is reported as lacking
  // it.
  files["content/Journal.htm"] = "<table>\r\n<INSERT>\r\n</table>\r\n";
  const TCheckReport report = CheckBook(course, files);
  ExpectFindings(
      report,
      {
          {"options.txt", 3, TSeverity::Error, "папка журнала dir_journal \"..\\up\" не принята"},
          {"options.txt", 4, TSeverity::Error, "цвет «$zz» не читается"},
          {"options.txt", 5, TSeverity::Warning, "#RRGGBB"},
          {"options.txt", 6, TSeverity::Error, "нет файла test\\be_fore.htm; может быть, test\\before.htm?"},
          {"options.txt", 7, TSeverity::Warning, "может быть, «timer» без пробелов?"},
          {"options.txt", 8, TSeverity::Error, "тест 1 (test\\t1.xml) просит 5 вопросов, а в файле их 2"},
          {"options.txt", 9, TSeverity::Error, "у теста 2 нет файла"},
          {"options.txt", 11, TSeverity::Warning, "уже задан в строке 1"},
          {"content\\topic.xml", 5, TSeverity::Error, "нет файла content\\T-1.htm; может быть, content\\t1.htm?"},
          {"content\\item2.html", 0, TSeverity::Error, "шаблон строки списка не подходит"},
          {"content\\topic.xml", 9, TSeverity::Error, "нет файла content\\s1#3.jpg"},
          {"content\\topic.xml", 12, TSeverity::Error, "count «two» не целое число"},
          {"test\\t1.xml", 3, TSeverity::Error, "нет <answer3>"},
          {"test\\t1.xml", 7, TSeverity::Error, "нет <id_textfield>: у вопроса есть RIGHTANSWER"},
          {"test\\t1.xml", 7, TSeverity::Error, "нет файла test\\read.htm"},
          {"test\\t1.xml", 13, TSeverity::Error, "нет QUESTBLOCK1 или QUESTBLOCK2"},
          {"test\\rep_body.htm", 0, TSeverity::Error, "нет меток tdparam"},
          {"test\\t1.xml", 7, TSeverity::Error, "нет inputparam1: введённый ответ не попадёт в отчёт"},
          {"test\\t1.xml", 7, TSeverity::Error, "нет <need>: ответ будет всегда засчитан неверным"},
          {"content\\Journal.htm", 0, TSeverity::Error, "нет метки <insert>"},
      });
}

// Checking an exam converts both colours of answers.
TEST(TextbookCheck, AnExamNeedsBothAnswerColours) {
  test::TTempCourse course;
  auto files = CleanCourse();
  const std::string line = "color_false=#F8CACA\r\n";
  // The line must be present, because erase at npos throws std::out_of_range. With the key gone,
  // the finding names no line.
  files["options.txt"].erase(files["options.txt"].find(line), line.size());
  ExpectFindings(CheckBook(course, files), {{"options.txt", 0, TSeverity::Error, "нет ключа color_false"}});
}

// The report shows each choice in a cell it colours, and checks a typed
// answer against the "need" of its field.
TEST(TextbookCheck, ReportTemplateNeedsACellForEachChoiceAndTheTypedAnswersExpectation) {
  const struct {
    const char* Report;
    int Line;           // 0: no finding
    const char* Words;  // UTF-8
  } cases[] = {
      {"<td tdparam1><answer1></td><input inputparam1 need=\"<need>\">", 3,
       "нет <td tdparam2>: вариант ответа 2 не будет окрашен"},
      {"<td tdparam1><td tdparam2><input inputparam1>", 7, "нет <need>: ответ будет всегда засчитан неверным"},
      {"<td tdparam1><td tdparam2><input inputparam1 need=\"<rightanswer>\">", 0, ""},
  };
  for (const auto& c : cases) {
    test::TTempCourse course;
    auto files = CleanCourse();
    files["test/rep_body.htm"] = c.Report;
    const TCheckReport report = CheckBook(course, files);
    if (c.Line == 0) {
      EXPECT_TRUE(report.Findings().empty()) << report.AsText();
      continue;
    }
    ExpectFindings(report, {{"test\\t1.xml", c.Line, TSeverity::Error, c.Words}});
  }
}

// A file the player cannot parse is one finding at the line the parser stopped on.
TEST(TextbookCheck, BrokenXmlIsNamedAtItsLine) {
  const struct {
    const char* Path;
    const char* File;
    std::string Bytes;
    int Line;
  } cases[] = {
      {"content/topic.xml", "content\\topic.xml", "<root>\n  <topic>\n    <name>One</nam>\n  </topic>\n</root>\n", 3},
      {"test/t1.xml", "test\\t1.xml", "<LISTDATA>\n\n  <QUESTION a=1>\n</LISTDATA>\n", 3},
      {"test/t1.xml", "test\\t1.xml", std::string("\x00\x01\xFF<", 4), 0},
  };
  for (const auto& c : cases) {
    test::TTempCourse course;
    auto files = CleanCourse();
    files[c.Path] = c.Bytes;
    const TCheckReport report = CheckBook(course, files);
    // A broken file gives exactly one finding, and nothing is reported about the files it would
    // have led to.
    ASSERT_EQ(report.Findings().size(), 1u) << c.Path << "\n" << report.AsText();
    EXPECT_EQ(report.Findings()[0].File, c.File);
    EXPECT_EQ(report.Findings()[0].Line, c.Line) << report.AsText();
    EXPECT_EQ(report.Findings()[0].Severity, TSeverity::Error);
  }
}

TEST(PageCheck, NamesMissingPagesAnchorsPicturesAndSheetsAtTheirLines) {
  test::TTempCourse course;
  auto files = CleanCourse();
  files["content/t1.htm"] =
      "<html><head><link href=\"style_.css\" rel=\"stylesheet\"></head>\n<body>\n"
      "<a href=\"s2.htm\">gone</a>\n"
      "<a href=\"s1.htm#Sum\">case</a> <a href=\"#nowhere\">here</a> <a href=\"#nowhere\">again</a>\n"
      "<img\n  src=\"../pics/dott.png\">\n"
      "<a href=\"http://example.org/\">out</a> <a href=\"$hpora*0\">cmd</a>\n"
      "<a href=\"film.swf\">film</a> <a href=\"../Pics/b_ig.jpg\">big</a>\n"
      "<table background=\"bg.gif\"></table>\n";
  const TCheckReport report = CheckBook(course, files);
  ExpectFindings(
      report,
      {
          {"content\\t1.htm", 1, TSeverity::Error, "нет файла content\\style_.css; может быть, content\\style.css?"},
          {"content\\t1.htm", 3, TSeverity::Error, "нет файла content\\s2.htm"},
          {"content\\t1.htm", 4, TSeverity::Error,
           "на странице content\\s1.htm нет закладки «Sum»; может быть, «sum»?"},
          {"content\\t1.htm", 4, TSeverity::Error, "на странице content\\t1.htm нет закладки «nowhere»"},
          {"content\\t1.htm", 5, TSeverity::Error, "нет файла pics\\dott.png"},
          {"content\\t1.htm", 7, TSeverity::Warning, "ссылка на адрес вне курса «http://example.org/»"},
          {"content\\t1.htm", 8, TSeverity::Error, "нет файла content\\film.swf"},
          {"content\\t1.htm", 8, TSeverity::Error, "нет файла Pics\\b_ig.jpg; может быть, pics\\big.jpg?"},
          {"content\\t1.htm", 9, TSeverity::Error, "нет файла content\\bg.gif"},
      });
}

}  // namespace
}  // namespace kv
