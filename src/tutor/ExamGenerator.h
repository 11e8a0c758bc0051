// Exams: test files of questions, drawing questions and answer orders at
// random, and filling the exam and report templates of each question.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "uArrayInt.h"
#include "uArrayStr.h"
#include "util/Errors.h"

namespace kv {

// What one exam may grow to: each of its two pages (Windows-1251 bytes) and
// its answer controls, as many as the page engine makes widgets for.
inline constexpr std::size_t kMaxExamPageBytes = 1u << 20;
// How much text filling the templates of one exam may search through: a
// template of thousands of slots, or answers carrying tokens of their own,
// would otherwise keep the player busy for minutes.
inline constexpr std::size_t kMaxExamWork = 256u << 20;

// A question that would take its exam past one of the bounds.
class EExamTooLarge : public EError {
 public:
  using EError::EError;
};

// Fills templates within bounds: a text may not grow past `maxBytes`, and
// all the searching done may not pass `maxWork` bytes; beyond either it
// raises EExamTooLarge.
class TTemplateFiller {
 public:
  explicit TTemplateFiller(std::size_t maxBytes = kMaxExamPageBytes, std::size_t maxWork = kMaxExamWork)
      : FMaxBytes(maxBytes), FWorkLeft(maxWork) {}

  // ReplaceAll and RemoveBlock below, within the bounds.
  void Replace(std::string& text, const std::string& from, const std::string& to);
  bool Remove(std::string& text, const std::string& open, const std::string& close);
  // Removes the blocks of the slots past the last answer (m = answers + 1,
  // + 2, ... while T or R still has the block "<" token m ">" ... "</"
  // token m ">"), in time linear in the texts however many slots there are.
  void RemoveUnusedSlots(std::size_t answers, const std::string& token, std::string& T, std::string& R);

 private:
  void Spend(std::size_t bytes);

  std::size_t FMaxBytes;
  std::size_t FWorkLeft;
};

// The four template files a test file names (in dir_test).
struct TDatGenQuest {
  std::string Title;     // heads the test on the exam page
  std::string Template;  // question template of the exam page
  std::string RepTitle;  // heads the test on the report
  std::string RepBody;   // question template of the report
};

struct TAnswerGroup {
  std::vector<std::string> Answers;  // document order; the first is the right one
  std::string Heading;
};

struct TQuestion {
  std::string Text;      // QUESTBLOCK1/TEXT, may hold HTML
  std::string TextFile;  // TEXTFN: a text to read before answering
  TAnswerGroup Group1;   // QUESTBLOCK2
  bool HasGroup2 = false;
  TAnswerGroup Group2;   // QUESTBLOCK3
  bool HasRightAnswer = false;
  std::string RightAnswer;  // a typed answer's expectation
  std::string Separ;        // its item separator
  int Line = 0;             // of its element in the test file
};

struct TTestFile {
  TDatGenQuest Files;
  int Line = 0;  // of LISTDATA
  std::vector<TQuestion> Questions;
  int Unsound = 0;  // questions left out: no QUESTBLOCK1 or no QUESTBLOCK2
  std::vector<int> UnsoundLines;  // the line of each
};

// Parses a test file (Windows-1251, or UTF-8 when declared). False, with
// `error` saying why, for broken XML or no "LISTDATA".
bool ParseTestFile(const std::string& bytes, TTestFile& test, std::string& error);

// Reads the test file `file` of an exam entry asking for `count` questions
// through the pack. What is wrong with it is said (ShowMessage); false when
// none of its questions can enter the exam: the file is missing or broken,
// or it has fewer questions than asked for. Questions without their blocks
// are left out and said, the rest are used.
bool ReadExamTest(const std::string& file, int count, TTestFile& test);

// Replaces every occurrence (case-sensitive); returns how many. Replaced text
// is not searched again. EExamTooLarge when the text would grow past `maxBytes`.
int ReplaceAll(std::string& text, const std::string& from, const std::string& to,
               std::size_t maxBytes = std::string::npos);

// Deletes from the first `open` to the end of the first `close` after it,
// both found without regard to case; false (text unchanged) when either is
// missing or the closing marker comes first.
bool RemoveBlock(std::string& text, const std::string& open, const std::string& close);

// A random order of n answers (slot of answer i is order[i] + 1); n <= 0 leaves it.
void Shuffle(TArrayInt& order, int n, std::mt19937& random);

// `count` distinct question indexes drawn from `available`; none when count
// is not positive or the file has fewer questions.
std::vector<int> PickQuestions(int available, int count, std::mt19937& random);

// Fills the exam template T and the report template R of one question;
// `controlId` numbers the answer controls across the exam. Within the
// bounds of `filler` (an exam's own when none is given): beyond them it
// raises EExamTooLarge.
void GenerateQuestion(const TQuestion& question, std::string& T, int testType, std::string& R, int& controlId,
                      const std::string& dirTest, std::mt19937& random, TTemplateFiller* filler = nullptr);

// The report with the cells of the answers coloured: each "tdparam" id "id"
// whose id has a colour becomes bgcolor="colour". One pass, however many answers.
std::string ColourCells(const std::string& report, const std::map<std::string, std::string>& colours);

// Assembles an exam page and its report from header, the tests and footer.
// The exam ends at the first question that would take a page past
// kMaxExamPageBytes or the answer controls past kMaxFormControls.
class TExamBuilder {
 public:
  using TReadText = std::function<std::string(const std::string& name)>;
  TExamBuilder(std::string dirTest, TReadText readText, std::mt19937& random);

  void Start();
  // One test of the exam; a test whose questions are not drawn adds nothing.
  void AddTest(const TTestFile& test, int count, int type);
  // The tests of the course's test list in order, each read with
  // ReadExamTest; an entry of no questions is not read.
  void AddTests(const TArrayInt& tests);
  void Finish();

  TArrayStr TestParts;
  TArrayStr ReportParts;
  int ControlId = 0;
  // Some question was left out: the exam reached a bound.
  bool Truncated = false;
  // Called after each question added; false stops the exam there (Stopped).
  std::function<bool()> OnQuestion;
  // While OnQuestion runs: the question added and its test file.
  const TQuestion* LastQuestion = nullptr;
  const TTestFile* LastTestFile = nullptr;
  // The entry of AddTests being read or added; -1 outside AddTests.
  int Test = -1;
  bool Stopped = false;

 private:
  void Add(TArrayStr& parts, std::size_t& bytes, const std::string& text);
  // Whether `test` and `report` more fit on the pages.
  bool Fits(std::size_t test, std::size_t report) const;

  std::string FDirTest;
  TReadText FReadText;
  std::mt19937& FRandom;
  TTemplateFiller FFiller;
  std::size_t FTestBytes = 0;  // of each page so far, line breaks included
  std::size_t FReportBytes = 0;
};

}  // namespace kv
