/*
 * Tests the exam generator, from reading test files to the finished exam page and its report.
 * ParseTestFile turns the XML of a test file into TQuestion values and counts the questions it
 * drops. GenerateQuestion fills one question into a page template T and a report template R,
 * numbering the form controls from a running id, removing unused slot blocks and, for some types,
 * shuffling the answers. TExamBuilder repeats this over whole tests between a header and a footer,
 * stopping at kMaxExamPageBytes, at kMaxFormControls or when its OnQuestion hook returns false.
 * RemoveBlock, PickQuestions, Shuffle, BoundPage and ColourCells are also checked alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "tutor/ExamGenerator.h"
#include "viewers/PageBounds.h"

namespace kv {
namespace {

using test::W;

// Only group 1 is filled, and the first answer is the one the generator marks right with need 1,
// as the tests below rely on.
TQuestion Choice(std::vector<std::string> answers) {
  TQuestion question;
  question.Text = "Q";
  question.Group1.Answers = std::move(answers);
  return question;
}

// An exam template with four answer slots and the report with coloured cells.
const std::string kExam =
    "<num>. <quest> <hrefText><title1>"
    "<ans1>[<answer1>|<id1>|<need1>]</ans1><ans2>[<answer2>|<id2>|<need2>]</ans2>"
    "<ans3>[<answer3>|<id3>|<need3>]</ans3><ans4>[<answer4>|<id4>|<need4>]</ans4>";
// Each report slot puts its answer after a cell whose "tdparamN" the generator rewrites to
// "tdparam<id>id", the form ColourCells looks for later.
const std::string kReport =
    "<num>. <quest><ans1><td tdparam1><answer1></ans1><ans2><td tdparam2><answer2></ans2>"
    "<ans3><td tdparam3><answer3></ans3><ans4><td tdparam4><answer4></ans4><rans>=<rightanswer></rans>|<need>|<separ>";

TEST(ExamGenerator, RemoveBlockCutsTheFirstBlockIgnoringCase) {
  const struct {
    std::string Text, Result;
    bool Removed;
  } cases[] = {
      {"a<ANS4>x</ans4>b<ans4>y</ans4>", "ab<ans4>y</ans4>", true},
      {"a<ans4>x", "a<ans4>x", false},
      {"a</ans4>x<ans4>y", "a</ans4>x<ans4>y", false},  // closing before opening: nothing changes
      {"", "", false},
  };
  for (const auto& c : cases) {
    std::string text = c.Text;
    // Only the first block is cut, from an opening marker matched in any case up to the closing
    // marker after it. An opening marker with no closing one after it leaves the text unchanged
    // and returns false.
    EXPECT_EQ(RemoveBlock(text, "<ans4>", "</ans4>"), c.Removed) << c.Text;
    EXPECT_EQ(text, c.Result);
  }
}

TEST(ExamGenerator, ThreeAnswersInFourSlotsOnBothPages) {
  std::mt19937 random(7);
  std::string T = kExam;
  std::string R = kReport;
  int id = 10;
  T += "<ans2_1>{<answer2_1>}</ans2_1>";
  // Three answers fill slots 1 to 3. Slot 4 and the unused group-2 block are removed, while
  // <hrefText> and <title1> stay as written because the question has no reading text and no
  // heading.
  GenerateQuestion(Choice({"right", "b", "c"}), T, 5, R, id, "test\\", random);
  // Type 5 keeps the order: the right answer is in slot 1; ids run on from 10.
  EXPECT_EQ(T, "<num>. Q <hrefText><title1><ans1>[right|11|1]</ans1><ans2>[b|12|0]</ans2><ans3>[c|13|0]</ans3>");
  // Without a right answer the <rans> block is removed and <need> becomes empty, while <separ> is
  // left as it stands.
  EXPECT_EQ(R, "<num>. Q<ans1><td tdparam11id>right</ans1><ans2><td tdparam12id>b</ans2>"
               "<ans3><td tdparam13id>c</ans3>||<separ>");
  // The id is left at the last one used: 10 plus three answers gives 13.
  EXPECT_EQ(id, 13);
}

TEST(ExamGenerator, ShuffledAnswersKeepTheRightOneMarked) {
  std::mt19937 random(1);
  std::set<std::string> firstSlots;
  for (int run = 0; run < 30; ++run) {
    std::string T = kExam;
    std::string R = kReport;
    int id = 0;
    GenerateQuestion(Choice({"right", "b", "c", "d"}), T, 0, R, id, "", random);
    EXPECT_NE(T.find("[right|"), std::string::npos);
    const std::size_t right = T.find("[right|");
    // The search starts just after "[right|", so the next "|" ends the id and the character after
    // it is the need.
    EXPECT_EQ(T.substr(T.find('|', right + 7) + 1, 1), "1");  // its need is 1 wherever it lands
    // The letter of whichever answer lands in slot 1 is collected, and over 30 shuffled runs more
    // than one letter must appear.
    firstSlots.insert(T.substr(T.find("<ans1>[") + 7, 1));
  }
  EXPECT_GT(firstSlots.size(), 1u);  // the order does change
}

TEST(ExamGenerator, TypedAnswersReadingTextsAndTheSecondGroup) {
  std::mt19937 random(3);
  TQuestion typed = Choice({"x"});
  typed.HasRightAnswer = true;
  typed.RightAnswer = W("$1а,б#в");
  typed.Separ = ";";
  typed.TextFile = "read1.htm";
  std::string T = kExam + "<input id=\"<id_textfield>\">";
  std::string R = kReport + "<input inputparam1>";
  int id = 0;
  // The reading link is built from "$read*", the folder given and TextFile. The right answer
  // "$1а,б#в" goes into the report's <rans>, <need> and, through Separ, <separ>.
  GenerateQuestion(typed, T, 0, R, id, "content\\test\\", random);
  EXPECT_NE(T.find(W("<a href=\"$read*content\\test\\read1.htm\">Прочтите текст</a>.")), std::string::npos);
  EXPECT_NE(T.find("[x|1|1]"), std::string::npos);     // a typed question keeps its order
  // <id_textfield> takes the next id after the single answer's id 1, so the input becomes id 2 on
  // both pages.
  EXPECT_NE(T.find("<input id=\"2\">"), std::string::npos);
  EXPECT_NE(R.find("<input id=\"2\">"), std::string::npos);
  EXPECT_NE(R.find(W("<rans>=$1а,б#в</rans>|$1а,б#в|;")), std::string::npos) << R;

  // Without a right answer the report's block goes and <need> is empty.
  TQuestion grouped = Choice({"a1", "a2"});
  grouped.HasGroup2 = true;
  grouped.Group2 = TAnswerGroup{{"g1", "g2", "g3"}, "Second"};
  T = "<title2><ans2_1>{<answer2_1>}</ans2_1><ans2_2>{<answer2_2>}</ans2_2><ans2_3>{<answer2_3>}</ans2_3>"
      "<ans2_4>{<answer2_4>}</ans2_4><id1><id3>";
  // With no right answer the <rans> block goes and <need> becomes empty, leaving only ".".
  R = "<rans>gone</rans><need>.";
  id = 0;
  GenerateQuestion(grouped, T, 0, R, id, "", random);
  // A group with a heading keeps its order; slots shared with group 1 keep group 1's ids.
  EXPECT_EQ(T.substr(0, T.find("</ans2_3>") + 9),
            "Second<ans2_1>{g1}</ans2_1><ans2_2>{g2}</ans2_2><ans2_3>{g3}</ans2_3>");
  EXPECT_EQ(T.find("<ans2_4>"), std::string::npos);
  // <id1> was filled by group 1 (id 1 or 2), <id3> by the third answer of group 2 (id 5).
  EXPECT_TRUE(T.substr(T.size() - 2) == "15" || T.substr(T.size() - 2) == "25") << T;
  EXPECT_EQ(R, ".");
  // Two answers of group 1 plus three of group 2 bring the id to 5.
  EXPECT_EQ(id, 5);
}

TEST(ExamGenerator, PickAndShuffleDrawDistinctValues) {
  std::mt19937 random(5);
  EXPECT_TRUE(PickQuestions(3, 4, random).empty());   // more asked than there are
  EXPECT_TRUE(PickQuestions(3, 0, random).empty());
  EXPECT_TRUE(PickQuestions(3, -2, random).empty());  // never loops for ever
  std::vector<int> picked = PickQuestions(10, 10, random);
  std::sort(picked.begin(), picked.end());
  // With ten asked of ten, the draw is some order of every index from 0 to 9, each once.
  EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  TArrayInt order;
  order.Add(42);
  Shuffle(order, 0, random);
  EXPECT_EQ(order.Size(), 1);  // n of 0 leaves the list as it was
  // Shuffle replaces the list's contents with an order of 0 to n-1, so the earlier 42 is gone.
  Shuffle(order, 4, random);
  std::vector<int> values;
  for (int i = 0; i < order.Size(); ++i) values.push_back(order.At(i).Count);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3}));
}

TEST(ExamGenerator, TestFilesAndTheirFaults) {
  TTestFile test;
  std::string error;
  // Element names match in any case (TEXT, Text, text). QUESTBLOCK2's TITLE becomes the heading of
  // group 1, and the second question has no answers, so it is dropped and counted in Unsound.
  ASSERT_TRUE(ParseTestFile(W("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                              "<LISTDATA title=\"t.htm\" template=\"q.htm\" rep_title=\"rt.htm\" rep_body=\"rq.htm\">"
                              "<q><QUESTBLOCK1><TEXT>Что <b>это</b>?</TEXT></QUESTBLOCK1><TEXTFN>r.htm</TEXTFN>"
                              "<QUESTBLOCK2><TITLE>Выберите</TITLE><Text>да</Text><text>нет</text></QUESTBLOCK2>"
                              "<RIGHTANSWER separ=\";\">да</RIGHTANSWER></q>"
                              "<q><QUESTBLOCK1><TEXT>без ответов</TEXT></QUESTBLOCK1></q>"
                              "</LISTDATA>"),
                            test, error));
  EXPECT_EQ(test.Files.Template, "q.htm");
  EXPECT_EQ(test.Files.RepBody, "rq.htm");
  ASSERT_EQ(test.Questions.size(), 1u);
  EXPECT_EQ(test.Unsound, 1);
  const TQuestion& q = test.Questions[0];
  EXPECT_EQ(q.Text, W("Что <b>это</b>?"));  // markup inside the text is kept
  EXPECT_EQ(q.Group1.Heading, W("Выберите"));
  EXPECT_EQ(q.Group1.Answers, (std::vector<std::string>{W("да"), W("нет")}));
  EXPECT_TRUE(q.HasRightAnswer);
  EXPECT_EQ(q.Separ, ";");
  EXPECT_EQ(q.TextFile, "r.htm");
  // An unclosed LISTDATA and a document without one both fail; only the last call's error message
  // is checked.
  EXPECT_FALSE(ParseTestFile("<LISTDATA><q>", test, error));
  EXPECT_FALSE(ParseTestFile("<other/>", test, error));
  EXPECT_EQ(error, W("нет элемента LISTDATA"));
}

TEST(ExamGenerator, QuestionsKnowTheLineTheyStartOn) {
  // Lines as the author counts them, in either encoding, whatever the width of the letters before.
  const std::string questions =
      "<!-- Тест: вопросы\r\n про воду -->\r\n<LISTDATA>\r\n"
      "  <q><QUESTBLOCK1><TEXT>Вода?</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>да</text></QUESTBLOCK2></q>\r\n"
      "\r\n  <q>\r\n<QUESTBLOCK1/><QUESTBLOCK2/></q><q><QUESTBLOCK1/><QUESTBLOCK2/></q>\r\n</LISTDATA>\r\n";
  // The same text is parsed once through W and once as UTF-8 after a byte-order mark. The Cyrillic
  // comment before the questions has a different byte width in each, and the lines must still
  // agree.
  for (const std::string& file : {W(questions), "\xEF\xBB\xBF" + questions}) {
    TTestFile test;
    std::string error;
    ASSERT_TRUE(ParseTestFile(file, test, error)) << error;
    std::vector<int> lines;
    for (const TQuestion& question : test.Questions) lines.push_back(question.Line);
    EXPECT_EQ(lines, (std::vector<int>{4, 6, 7}));
  }
}

TEST(ExamGenerator, EveryTextTakenFromATestFileIsCourseText) {
  TTestFile test;
  std::string error;
  // Character references are decoded in the file attributes and in every text of QUESTBLOCK1 to 3,
  // TEXTFN and RIGHTANSWER, including its separ attribute; QUESTBLOCK3 fills group 2.
  ASSERT_TRUE(ParseTestFile(W("<LISTDATA title=\"&#1090;.htm\" template=\"&#1096;.htm\" rep_title=\"&#1086;.htm\" "
                              "rep_body=\"&#1073;.htm\"><q><QUESTBLOCK1><TEXT>&#171;Вода&#187;?</TEXT></QUESTBLOCK1>"
                              "<TEXTFN>&#1095;.htm</TEXTFN><QUESTBLOCK2><title>&#8212;</title>"
                              "<text>&#1076;&#1072;</text></QUESTBLOCK2>"
                              "<QUESTBLOCK3><TITLE>&#8470;</TITLE><TEXT>&#1085;&#1077;&#1090;</TEXT></QUESTBLOCK3>"
                              "<RIGHTANSWER separ=\"&#8226;\">&#1076;&#1072;</RIGHTANSWER></q></LISTDATA>"),
                            test, error))
      << error;
  EXPECT_EQ(test.Files.Title, W("т.htm"));
  EXPECT_EQ(test.Files.Template, W("ш.htm"));
  EXPECT_EQ(test.Files.RepTitle, W("о.htm"));
  EXPECT_EQ(test.Files.RepBody, W("б.htm"));
  ASSERT_EQ(test.Questions.size(), 1u);
  const TQuestion& q = test.Questions[0];
  EXPECT_EQ(q.Text, W("«Вода»?"));
  EXPECT_EQ(q.TextFile, W("ч.htm"));
  EXPECT_EQ(q.Group1.Heading, W("—"));
  EXPECT_EQ(q.Group1.Answers, std::vector<std::string>{W("да")});
  EXPECT_EQ(q.Group2.Heading, W("№"));
  EXPECT_EQ(q.Group2.Answers, std::vector<std::string>{W("нет")});
  EXPECT_EQ(q.RightAnswer, W("да"));
  EXPECT_EQ(q.Separ, W("•"));
}

TEST(ExamGenerator, AnExamNumbersEachTestAndRunsTheIdsOn) {
  std::mt19937 random(9);
  auto read = [](const std::string& name) { return "{" + name + "}"; };
  TTestFile two, three;
  for (int i = 0; i < 2; ++i) two.Questions.push_back(Choice({"a", "b"}));
  for (int i = 0; i < 3; ++i) three.Questions.push_back(Choice({"a", "b"}));
  two.Files = TDatGenQuest{"t1", "q1", "r1", "rb1"};
  three.Files = TDatGenQuest{"t2", "q2", "r2", "rb2"};
  // The reader returns the question templates for q1 and q2 and "{name}" for every other file, so
  // the joined page shows which files were read and under the prefix "d\\".
  TExamBuilder builder("d\\", [&](const std::string& name) {
    if (name == "d\\q1" || name == "d\\q2") return std::string("<num>:<id1>,<id2>");
    return read(name);
  }, random);
  builder.Start();
  builder.AddTest(two, 2, 5);
  builder.AddTest(three, 0, 5);  // a count of 0 adds nothing, not even the heading
  builder.AddTest(three, 3, 5);
  builder.Finish();
  // Start adds header.htm, each test adds its title and then its questions numbered from 1, and
  // Finish adds footer.htm, each part followed by CR LF. Ids run on across tests, from 1,2 through
  // 9,10.
  EXPECT_EQ(builder.TestParts.Joined(),
            "{d\\header.htm}\r\n{d\\t1}\r\n1:1,2\r\n2:3,4\r\n{d\\t2}\r\n1:5,6\r\n2:7,8\r\n3:9,10\r\n{d\\footer.htm}\r\n");
  // The report has as many parts as the page: header, two titles, five questions and the footer
  // make 9.
  EXPECT_EQ(builder.ReportParts.Size(), 9);
  EXPECT_EQ(builder.ControlId, 10);
}

// The blocks of unused slots go as removing them one slot after another
// would take them, in one pass however many slots a template has.
TEST(ExamGenerator, UnusedSlotsGoAsOneBlockAfterAnother) {
  const std::string cases[] = {
      "a<ans2>x</ans2>b<ANS3>y</Ans3>c<ans5>gap</ans5>",   // 4 is missing: 5 stays
      "<ans2>a<ans3>b</ans3>c</ans2><ans3>d</ans3>",       // 3 went with 2: the next 3 goes
      "</ans2>x<ans2>y</ans2>",                           // closing before opening: nothing goes
      "<ans2>a</ans2><ans2>b</ans2><ans3></ans3>",         // the first block of a slot only
      "<ans02>a</ans02><ans2_2>b</ans2_2><ans2>c</ans2>",  // other markers are text
      "<ans3>a</ans3><ans2>b</ans2>",
  };
  for (const std::string& text : cases) {
    std::string T = text;
    // The report gets one extra slot-2 block at its front, so T and R hold different numbers of
    // blocks.
    std::string R = "<ans2>r</ans2>" + text;
    std::string expectT = T;
    std::string expectR = R;
    // The expected result cuts one block of slot 2, 3 and so on from both texts until neither
    // changes, so a missing slot ends the removal.
    for (int m = 2;; ++m) {
      const std::string open = "<ans" + std::to_string(m) + ">";
      const std::string close = "</ans" + std::to_string(m) + ">";
      const bool fromT = RemoveBlock(expectT, open, close);
      const bool fromR = RemoveBlock(expectR, open, close);
      if (!fromT && !fromR) break;
    }
    // Slots after slot 1 are unused here, in both the page and the report.
    TTemplateFiller().RemoveUnusedSlots(1, "ans", T, R);
    EXPECT_EQ(T, expectT) << text;
    EXPECT_EQ(R, expectR) << text;
  }
  std::string T = "<ans1>[<answer1>]</ans1>";
  for (int m = 2; m <= 60000; ++m) T += "<ans" + std::to_string(m) + "><answer" + std::to_string(m) + "></ans" +
                                       std::to_string(m) + ">";
  std::string R = T;
  std::mt19937 random(3);
  int id = 0;
  // With one answer, every block from slot 2 to 60000 must go in this one call.
  GenerateQuestion(Choice({"only"}), T, 5, R, id, "", random);
  EXPECT_EQ(T, "<ans1>[only]</ans1>");
}

// Answers that carry the tokens of the next slots double the page at every
// slot: the question stops at the page bound instead of eating the memory.
TEST(ExamGenerator, ASelfMultiplyingTemplateStaysBounded) {
  std::vector<std::string> answers;
  // Each answer carries two copies of the next slot's token, so filling slot s leaves 2^s copies
  // of the next token, far past any page bound by the sixtieth.
  for (int s = 2; s <= 60; ++s) answers.push_back("<answer" + std::to_string(s) + "><answer" + std::to_string(s) + ">");
  answers.push_back("boom");
  const TQuestion question = Choice(answers);
  std::mt19937 random(4);
  std::string T = "<answer1>";
  std::string R = "<answer1>";
  int id = 0;
  EXPECT_THROW(GenerateQuestion(question, T, 5, R, id, "", random), EExamTooLarge);

  TTestFile test;
  test.Files = TDatGenQuest{"t", "q", "rt", "rq"};
  test.Questions = {Choice({"a", "b"}), question};
  // The reader gives "<answer1>" for both question templates and the file name itself for every
  // other file. The second question overflows, so the builder must mark the exam truncated and
  // keep both pages within the bound.
  TExamBuilder builder("", [](const std::string& name) { return name == "q" || name == "rq" ? "<answer1>" : name; },
                       random);
  builder.Start();
  builder.AddTest(test, 2, 5);
  builder.Finish();
  EXPECT_TRUE(builder.Truncated);
  EXPECT_LE(builder.TestParts.Joined().size(), kMaxExamPageBytes);
  EXPECT_LE(builder.ReportParts.Joined().size(), kMaxExamPageBytes);
}

// Asked for every question of a huge file, an exam takes what its page can
// make controls for; a caller may stop it after any question.
TEST(ExamGenerator, AnExamEndsAtItsControlsOrWhenStopped) {
  TTestFile test;
  test.Files = TDatGenQuest{"t", "q", "rt", "rq"};
  for (int i = 0; i < 5000; ++i) test.Questions.push_back(Choice({"a", "b", "c"}));
  auto read = [](const std::string& name) {
    // Each question's template holds three id tokens, so every question uses three controls and
    // the builder fits kMaxFormControls / 3 questions.
    return name == "q" || name == "rq" ? std::string("<id1><id2><id3>") : std::string();
  };
  std::mt19937 random(5);
  TExamBuilder builder("", read, random);
  builder.Start();
  builder.AddTest(test, 5000, 0);
  // After truncation a further AddTest adds nothing, not even its heading.
  builder.AddTest(test, 1, 0);
  builder.Finish();
  EXPECT_TRUE(builder.Truncated);
  EXPECT_EQ(builder.ControlId, kMaxFormControls / 3 * 3);
  EXPECT_EQ(builder.TestParts.Size(), 1 + 1 + kMaxFormControls / 3 + 1);  // header, heading, questions, footer

  TExamBuilder stopped("", read, random);
  int questions = 0;
  // The hook returns true for the first six questions and false for the seventh. The seventh is
  // still added, giving 7 × 3 = 21 ids, and nothing follows it, not even in the second AddTest.
  stopped.OnQuestion = [&] { return ++questions < 7; };
  stopped.Start();
  stopped.AddTest(test, 100, 0);
  stopped.AddTest(test, 100, 0);
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_FALSE(stopped.Truncated);
  EXPECT_EQ(stopped.ControlId, 21);
}

// A question nested 100,000 elements deep is read and filled in; the view
// flattens its page.
TEST(ExamGenerator, ADeeplyNestedQuestionIsReadAndItsPageFlattened) {
  std::string nested;
  for (int i = 0; i < 100000; ++i) nested += "<b>";
  nested += "deep";
  for (int i = 0; i < 100000; ++i) nested += "</b>";
  TTestFile test;
  std::string error;
  ASSERT_TRUE(ParseTestFile("<LISTDATA><q><QUESTBLOCK1><TEXT>" + nested +
                                "</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>a</text></QUESTBLOCK2></q></LISTDATA>",
                            test, error))
      << error;
  std::string T = "<p><quest></p>";
  std::string R = T;
  std::mt19937 random(6);
  int id = 0;
  // GenerateQuestion keeps the deep text in T, and BoundPage must flatten the page that holds it.
  GenerateQuestion(test.Questions.at(0), T, 0, R, id, "", random);
  EXPECT_NE(T.find("deep"), std::string::npos);
  const std::string page = BoundPage(T);
  EXPECT_NE(page.find("deep"), std::string::npos);
  std::size_t bold = 0;
  // Each search starts one past the last match and so counts every "<b>". The enclosing <p> takes
  // one level, leaving kMaxNesting - 1 bold elements.
  for (std::size_t at = page.find("<b>"); at != std::string::npos; at = page.find("<b>", at + 1)) ++bold;
  EXPECT_EQ(bold, static_cast<std::size_t>(kMaxNesting - 1));  // inside the paragraph
}

TEST(ExamGenerator, CellsOfAnsweredIdsAreColouredInOnePass) {
  // The map gives the colour for each answered id. Ids missing from it, such as 3 here, keep their
  // "tdparam<id>id" as written.
  const std::map<std::string, std::string> colours = {{"1", "#0F0"}, {"12", "#F00"}, {"kid", "#00F"}};
  const struct {
    const char* Report;
    const char* Coloured;
  } cases[] = {
      {"<td tdparam1id>a<td tdparam12id>b<td tdparam3id>c", "<td bgcolor=\"#0F0\">a<td bgcolor=\"#F00\">b<td tdparam3id>c"},
      {"<td tdparamkidid>x<td tdparam1id tdparam1id>", "<td bgcolor=\"#00F\">x<td bgcolor=\"#0F0\" bgcolor=\"#0F0\">"},
      {"tdparam tdparam1 tdparamid", "tdparam tdparam1 tdparamid"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColourCells(c.Report, colours), c.Coloured) << c.Report;
}

}  // namespace
}  // namespace kv
