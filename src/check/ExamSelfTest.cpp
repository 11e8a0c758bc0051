#include "ExamSelfTest.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "CourseFiles.h"
#include "pack/gPackUtils.h"
#include "tutor/AnswerCheck.h"
#include "tutor/ExamGenerator.h"
#include "tutor/Journal.h"
#include "tutor/Options.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "util/uUtils.h"
#include "viewers/HtmlFormScanner.h"
#include "viewers/PageBounds.h"
#include "viewers/PageNormaliser.h"

namespace kv {
namespace {

constexpr const char* kOptionsFile = "options.txt";

std::string Ru(const char* utf8) { return Utf8ToCp1251(utf8); }

// The beginning of a question's text, its markup and line breaks left out, to name it by.
std::string Named(const std::string& text) {
  constexpr std::size_t kLength = 50;
  std::string plain;
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) plain += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
  }
  std::string named;
  for (const char c : Trim(plain))
    if (c != ' ' || named.empty() || named.back() != ' ') named += c;
  if (named.size() > kLength) named = named.substr(0, kLength) + "\x85";  // an ellipsis in Windows-1251
  return named;
}

// A question as it was drawn into one exam.
struct TDrawn {
  std::string File;            // its test file
  int Line = 0;                // where it starts there
  std::string Name;            // the beginning of its text
  std::string Template;        // its test's exam template and report template
  std::string ReportTemplate;
  std::string RightAnswer;     // the expectation of a typed answer ("" for none)
  int FirstId = 0;             // its controls have the ids after FirstId up to LastId
  int LastId = 0;
};

// A form control of a page, as the player's check reads it.
struct TField {
  THtmlControlKind Kind = THtmlControlKind::Other;
  std::string Id;
  std::string Name;
  std::string Need;
  std::string Separ;
  std::string Text;  // a field's text: its value until someone types
  bool Chosen = false;
  int Number = 0;    // the id as a number, 0 when it is none
};

std::string Attribute(const THtmlFormElement& element, const char* name) {
  const auto found = element.Attributes.find(name);
  return found == element.Attributes.end() ? std::string() : Utf8ToCp1251(found->second);
}

// The controls the player makes of a page: the page prepared as its view
// prepares it, as many controls as it makes widgets for.
std::vector<TField> FieldsOf(const std::string& page) {
  THtmlFormScan scan = ScanHtmlForms(NormalisePage(CutPage(Cp1251ToUtf8(page))));
  if (scan.Elements.size() > static_cast<std::size_t>(kMaxFormControls)) scan.Elements.resize(kMaxFormControls);
  std::vector<TField> fields;
  for (const THtmlFormElement& element : scan.Elements) {
    TField field{ControlKindOf(element), Attribute(element, "id"),   Attribute(element, "name"),
                 Attribute(element, "need"), Attribute(element, "separ"), Attribute(element, "value")};
    const std::string& id = field.Id;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), field.Number);
    if (error != std::errc() || end != id.data() + id.size()) field.Number = 0;
    fields.push_back(std::move(field));
  }
  return fields;
}

// The fields of each question (by the ranges of their ids, which follow one
// another), as indexes into `fields`.
std::vector<std::vector<std::size_t>> ByQuestion(const std::vector<TDrawn>& drawn, const std::vector<TField>& fields) {
  std::vector<std::vector<std::size_t>> of(drawn.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto question = std::lower_bound(drawn.begin(), drawn.end(), fields[i].Number,
                                           [](const TDrawn& q, int number) { return q.LastId < number; });
    if (question != drawn.end() && fields[i].Number > question->FirstId)
      of[static_cast<std::size_t>(question - drawn.begin())].push_back(i);
  }
  return of;
}

// What a pupil who knows the answer types for `expected`: the text itself,
// or the first alternative of a list; none for a notation the check does not know.
std::optional<std::string> RightText(const std::string& expected) {
  std::string text = Trim(expected);
  if (text.size() <= 2 || text[0] != '$') return text;
  const char mode = text[1];
  text.erase(0, 2);
  if (mode == '0') return text;
  if (mode != '1') return std::nullopt;
  while (!text.empty()) {
    const std::string alternative = Trim(SplitFirst(text, "#"));
    if (!alternative.empty()) return alternative;
  }
  return std::nullopt;
}

// A radio button checked unchecks the others of its name, as on the page.
void Check(std::vector<TField>& fields, std::size_t index) {
  TField& chosen = fields[index];
  if (!chosen.Name.empty())
    for (TField& other : fields)
      if (other.Kind == THtmlControlKind::Radio && other.Name == chosen.Name) other.Chosen = false;
  chosen.Chosen = true;
}

// Exams whose mark was not the one expected: how many, and the first of them.
struct TMarkMiss {
  int Count = 0;
  unsigned Seed = 0;
  std::string Mark;
  long long Right = 0;
  long long Total = 0;
};

class TSelfTest {
 public:
  TSelfTest(const TCourseFiles& files, const TOptions& options, TCheckReport& report)
      : FFiles(files), FOptions(options), FReport(report) {}

  // A message the player would show the pupil, about the test being read when it came.
  void Said(const std::string& message) {
    std::string text;
    for (const char c : message) text += c == '\r' ? ' ' : c == '\n' ? ' ' : c;
    const bool inTest = FBuilder && FBuilder->Test >= 0;
    Error(inTest ? FOptions.Tests.At(FBuilder->Test).File : kOptionsFile, 0, Trim(text));
  }

  void CheckColours() {
    CheckColour("color_true", FOptions.Date.ColorTrue, "верные ответы");
    CheckColour("color_false", FOptions.Date.ColorFalse, "ошибки");
  }

  void Run(unsigned seed) {
    std::mt19937 random(seed);
    TExamBuilder builder(FOptions.Date.DirTest, [](const std::string& name) { return LoadPackText(name, ""); },
                         random);
    std::vector<TDrawn> drawn;
    builder.OnQuestion = [&] {
      const TQuestion& question = *builder.LastQuestion;
      const TDatGenQuest& templates = builder.LastTestFile->Files;
      const int first = drawn.empty() ? 0 : drawn.back().LastId;
      drawn.push_back(TDrawn{FOptions.Tests.At(builder.Test).File, question.Line, Named(question.Text),
                             FOptions.Date.DirTest + templates.Template, FOptions.Date.DirTest + templates.RepBody,
                             question.HasRightAnswer ? question.RightAnswer : std::string(), first,
                             builder.ControlId});
      return true;
    };
    FBuilder = &builder;
    builder.Start();
    builder.AddTests(FOptions.Tests);
    builder.Finish();
    FBuilder = nullptr;
    if (builder.Truncated)
      Error(kOptionsFile, 0, Ru("экзамен получился слишком большим: в него вошли не все вопросы"));
    const std::string report = builder.ReportParts.Joined();
    const std::vector<TField> page = FieldsOf(builder.TestParts.Joined());
    Take(seed, drawn, page, report, true);
    Take(seed, drawn, page, report, false);
  }

  void Finish(int seeds) {
    for (const auto& [where, questions] : FQuestions) {
      const auto& [line, name] = *questions.begin();
      std::string who = Ru("вопрос «") + name + Ru("»");
      if (questions.size() > 1)
        who += Ru(" (и ещё вопросов этого теста: ") + std::to_string(questions.size() - 1) + ")";
      Error(where.first, line, who + ": " + where.second);
    }
    Missed(FRightMissed, seeds, "все ответы верные, а оценка не «5»");
    Missed(FWrongMissed, seeds, "все ответы неверные, а оценка не «2»");
  }

 private:
  // The cells of the report take the colour as written, the fields of typed answers only a colour the player reads.
  void CheckColour(const char* key, const std::string& colour, const char* what) {
    if (Trim(colour).empty()) {
      Error(kOptionsFile, 0, Ru("не задан ") + key + ": " + Ru(what) + Ru(" в отчёте не окрашиваются"));
      return;
    }
    try {
      ParseColor(colour);
    } catch (const EConvertError&) {
      Error(kOptionsFile, 0,
            key + Ru(" «") + colour + Ru("» — не цвет (нужно #RRGGBB): ") + Ru(what) +
                Ru(" среди вписанных ответов в отчёте не окрашиваются"));
    }
  }

  void Error(const std::string& file, int line, const std::string& text) {
    if (FSaid.insert(std::make_tuple(file, line, text)).second) FReport.Error(file, line, text);
  }

  // A fault of a question; one its template gives every question of the
  // test is said once, at the first of them.
  void Question(const TDrawn& question, const std::string& text) {
    FQuestions[{question.File, text}].emplace(question.Line, question.Name);
  }

  void Missed(const TMarkMiss& miss, int seeds, const char* what) {
    if (miss.Count == 0) return;
    Error(kOptionsFile, 0,
          Ru(what) + Ru(" (так в ") + std::to_string(miss.Count) + Ru(" из ") + std::to_string(seeds) +
              Ru(" вариантов); например, в варианте ") + std::to_string(miss.Seed) + Ru(" — «") + miss.Mark +
              Ru("», верных ") + std::to_string(miss.Right) + Ru(" из ") + std::to_string(miss.Total));
  }

  // The pupil answers every question right (or every one wrong), and the exam is checked as the player checks it.
  void Take(unsigned seed, const std::vector<TDrawn>& drawn, std::vector<TField> exam, const std::string& report,
            bool right) {
    // The radio button each question's answer checks, to see it still checked at the end.
    const std::vector<std::vector<std::size_t>> examOf = ByQuestion(drawn, exam);
    std::vector<std::optional<std::size_t>> picked(drawn.size());
    for (std::size_t q = 0; q < drawn.size(); ++q) picked[q] = Answer(drawn[q], examOf[q], exam, right);
    if (right)
      for (std::size_t q = 0; q < drawn.size(); ++q)
        if (picked[q] && !exam[*picked[q]].Chosen)
          Question(drawn[q], Ru("отмеченный верный ответ снимается ответом на другой вопрос: у их кнопок одно имя "
                                "name=\"") + exam[*picked[q]].Name + "\"");

    std::vector<TChoiceAnswer> choices;
    for (const TField& field : exam)
      if (field.Kind == THtmlControlKind::Radio) choices.push_back(TChoiceAnswer{field.Id, field.Need, field.Chosen});
    std::map<std::string, std::string> colours;
    long long rightCount = ColourChoices(choices, FOptions.Date.ColorTrue, FOptions.Date.ColorFalse, colours);
    CheckCellsColoured(drawn, examOf, exam, report, colours);

    std::vector<TField> checked = FieldsOf(ColourCells(report, colours));
    Carry(exam, checked);
    std::vector<bool> typedRight(checked.size(), false);
    for (std::size_t i = 0; i < checked.size(); ++i) {
      if (checked[i].Kind != THtmlControlKind::Text) continue;
      typedRight[i] = CompareTextAnswer(checked[i].Need, checked[i].Text, checked[i].Separ);
      if (typedRight[i]) ++rightCount;
    }
    const std::vector<std::vector<std::size_t>> checkedOf = ByQuestion(drawn, checked);
    for (std::size_t q = 0; q < drawn.size(); ++q)
      CheckTyped(drawn[q], examOf[q], exam, checkedOf[q], checked, typedRight, right);

    const long long total = FOptions.Tests.SumOfCounts();
    const std::string mark = MarkFor(rightCount, total);
    TMarkMiss& miss = right ? FRightMissed : FWrongMissed;
    if (mark != (right ? "5" : "2") && miss.Count++ == 0) miss = TMarkMiss{1, seed, mark, rightCount, total};
    CheckJournal(rightCount, total, mark);
  }

  // Answers one question on the exam page; returns the radio button it checked.
  std::optional<std::size_t> Answer(const TDrawn& question, const std::vector<std::size_t>& its,
                                    std::vector<TField>& exam, bool right) {
    std::vector<std::size_t> radios;
    std::vector<std::size_t> fields;
    for (const std::size_t i : its) {
      if (exam[i].Kind == THtmlControlKind::Radio) radios.push_back(i);
      if (exam[i].Kind == THtmlControlKind::Text) fields.push_back(i);
    }
    if (!question.RightAnswer.empty()) {
      if (fields.empty() && right)
        Question(question, Ru("ответ нужно вписать (RIGHTANSWER), но в шаблоне ") + question.Template +
                               Ru(" нет поля ввода с id=\"<id_textfield>\": верно ответить нельзя"));
      if (!fields.empty()) exam[fields.front()].Text = right ? RightText(question.RightAnswer).value_or("") : "";
    }
    if (radios.empty()) {
      if (fields.empty() && question.RightAnswer.empty() && right)
        Question(question, Ru("ответить нечем: в шаблоне ") + question.Template +
                               Ru(" нет ни кнопок ответов с id=\"<idN>\", ни поля ввода"));
      return std::nullopt;
    }
    for (const std::size_t i : radios) {
      if (ParseBool(exam[i].Need, false) != right) continue;
      Check(exam, i);
      return i;
    }
    if (right)
      Question(question, Ru("ни одна кнопка не помечена как верная: в шаблоне ") + question.Template +
                             Ru(" у кнопки верного ответа нет need=\"<needN>\""));
    return std::nullopt;
  }

  // Every answer the check colours must have its cell in the report.
  void CheckCellsColoured(const std::vector<TDrawn>& drawn, const std::vector<std::vector<std::size_t>>& examOf,
                          const std::vector<TField>& exam, const std::string& report,
                          const std::map<std::string, std::string>& colours) {
    // Each id coloured a colour of its own, to see which cells took one.
    std::map<std::string, std::string> marks;
    for (const auto& [id, colour] : colours) marks.emplace(id, "kvcheck-" + id);
    const std::string marked = ColourCells(report, marks);
    static const std::string kMark = "bgcolor=\"kvcheck-";
    std::set<std::string> coloured;
    for (std::size_t at = marked.find(kMark); at != std::string::npos; at = marked.find(kMark, at + 1)) {
      const std::size_t id = at + kMark.size();
      coloured.insert(marked.substr(id, marked.find('"', id) - id));
    }
    for (std::size_t q = 0; q < drawn.size(); ++q)
      for (const std::size_t i : examOf[q]) {
        const TField& field = exam[i];
        if (field.Kind != THtmlControlKind::Radio || !colours.count(field.Id) || coloured.count(field.Id)) continue;
        const char* what = ParseBool(field.Need, false) ? "отчёт не окрашивает верный ответ"
                                                        : "отчёт не окрашивает неверно выбранный ответ";
        Question(drawn[q], Ru(what) + Ru(": в шаблоне отчёта ") + drawn[q].ReportTemplate +
                               Ru(" нет ячейки <td tdparamN> для него"));
      }
  }

  // The pupil's answers carried from the exam page to the report, as the
  // player carries them: a field takes the text of the first control of its
  // id (letter case aside); the id "0" carries nothing.
  static void Carry(const std::vector<TField>& exam, std::vector<TField>& report) {
    std::map<std::string, const TField*> first;
    for (const TField& record : exam) first.emplace(LowerCase(record.Id), &record);
    for (TField& field : report) {
      if (field.Kind != THtmlControlKind::Text) continue;
      const auto found = first.find(LowerCase(field.Id));
      if (found == first.end()) continue;
      const TField& record = *found->second;
      const bool carriesText = record.Kind != THtmlControlKind::Radio && record.Kind != THtmlControlKind::Checkbox;
      if (record.Id != "0" && carriesText) field.Text = record.Text;
    }
  }

  void CheckTyped(const TDrawn& question, const std::vector<std::size_t>& inExam, const std::vector<TField>& exam,
                  const std::vector<std::size_t>& inReport, const std::vector<TField>& checked,
                  const std::vector<bool>& typedRight, bool right) {
    if (!right) {
      for (const std::size_t i : inReport)
        if (typedRight[i])
          Question(question, Ru("ответ засчитан верным, хотя ученик ответил неверно: в шаблоне отчёта ") +
                                 question.ReportTemplate + Ru(" поле с id=\"") + checked[i].Id +
                                 Ru("\" верно само по себе"));
      return;
    }
    if (question.RightAnswer.empty()) return;
    const auto field = std::find_if(inExam.begin(), inExam.end(),
                                    [&](std::size_t i) { return exam[i].Kind == THtmlControlKind::Text; });
    if (field == inExam.end()) return;  // said when it was answered
    const auto at = std::find_if(inReport.begin(), inReport.end(), [&](std::size_t i) {
      return checked[i].Kind == THtmlControlKind::Text && SameText(checked[i].Id, exam[*field].Id);
    });
    if (at == inReport.end()) {
      Question(question, Ru("вписанный ответ не проверяется: в шаблоне отчёта ") + question.ReportTemplate +
                             Ru(" нет поля ввода с inputparam1"));
      return;
    }
    if (typedRight[*at]) return;
    Question(question, WhyNotAccepted(question, checked[*at]));
  }

  static std::string WhyNotAccepted(const TDrawn& question, const TField& field) {
    const std::string expected = Trim(question.RightAnswer);
    if (field.Need.empty())
      return Ru("верный ответ не засчитывается: в шаблоне отчёта ") + question.ReportTemplate +
             Ru(" у поля ответа нет need=\"<need>\"");
    if (!RightText(expected))
      return Ru("RIGHTANSWER «") + expected + Ru("» не засчитывается никогда: после $ понятны только 0 и 1");
    if (expected[0] != '$' && expected.find(' ') != std::string::npos)
      return Ru("RIGHTANSWER «") + expected +
             Ru("» не засчитывается никогда: пробелы в ответе ученика не учитываются, а в нём они есть; "
                "запишите его как $1") + expected;
    return Ru("верный ответ «") + *RightText(expected) + Ru("» не засчитывается (need=\"") + field.Need + "\")";
  }

  // The row the check adds must go into the journal the course starts it from.
  void CheckJournal(long long right, long long total, const std::string& mark) {
    if (!FFiles.Exists(kJournalTemplate)) {
      Error(kJournalTemplate, 0, FFiles.MissingText(kJournalTemplate) + Ru(": журнала оценок не будет"));
      return;
    }
    std::string journal;
    const std::string row = JournalRow(right, total, mark, "01.09.2025", FormatSeconds(60));
    if (!InsertJournalRow(LoadPackStrings(kJournalTemplate), row, journal))
      Error(kJournalTemplate, 0, Ru("нет метки <insert>: строки с оценками в журнал не попадут"));
  }

  const TCourseFiles& FFiles;
  const TOptions& FOptions;
  TCheckReport& FReport;
  const TExamBuilder* FBuilder = nullptr;
  std::set<std::tuple<std::string, int, std::string>> FSaid;
  // Faults of questions by test file and text: the questions that have them, by line.
  std::map<std::pair<std::string, std::string>, std::map<int, std::string>> FQuestions;
  TMarkMiss FRightMissed;
  TMarkMiss FWrongMissed;
};

}  // namespace

TCheckReport ExamSelfTest(const std::string& folder, int seeds) {
  TCheckReport report;
  const TCourseFiles files(folder);
  if (!files.PackFault().empty()) report.Error("interface.dat", 0, files.PackFault());
  TOptions options;
  TSelfTest test(files, options, report);
  // What the player would tell the pupil on the way is a finding too.
  struct TSink {
    TMessageSink Old;
    ~TSink() { SetMessageSink(std::move(Old)); }
  } sink{SetMessageSink([&test](const std::string& text) { test.Said(text); })};
  try {
    options = ReadOptions(LoadPackStrings(kOptionsFile));
  } catch (const EError& error) {
    report.Error(kOptionsFile, 0, error.what());
    return report;
  }
  if (options.Tests.SumOfCounts() <= 0) {
    report.Error(kOptionsFile, 0, Ru("в экзамене нет вопросов: count_test не задаёт ни одного"));
    return report;
  }
  test.CheckColours();
  for (int seed = 1; seed <= seeds; ++seed) test.Run(static_cast<unsigned>(seed));
  test.Finish(seeds);
  return report;
}

}  // namespace kv
