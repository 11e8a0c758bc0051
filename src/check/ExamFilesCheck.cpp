#include "ExamFilesCheck.h"

#include <map>
#include <vector>

#include "CheckReport.h"
#include "CourseFiles.h"
#include "OptionsCheck.h"
#include "RequireFile.h"
#include "tutor/ExamGenerator.h"
#include "tutor/XmlText.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// The template of the journal that checked exams write their rows into.
inline constexpr const char* kJournalTemplate = "content\\Journal.htm";

int FaultLine(const std::string& bytes) {
  pugi::xml_document document;
  TXmlLines lines;
  std::string error;
  LoadCourseXml(bytes, document, "LISTDATA", error, &lines);
  return lines.FaultLine;
}

// One of the four templates LISTDATA names (in dir_test); empty when there is none.
std::string ReadTemplate(const TCourseFiles& files, TCheckReport& report, const std::string& testFile,
                         const TTestFile& test, const char* attribute, const std::string& name,
                         const std::string& folder) {
  if (name.empty()) {
    report.Error(testFile, test.Line, Utf8ToCp1251("у LISTDATA нет атрибута ") + attribute);
    return {};
  }
  std::string text;
  if (!files.Read(folder + name, text)) report.Error(testFile, test.Line, files.MissingText(folder + name));
  return text;
}

// The tokens a question's answers are put in by. On the exam page: a
// choice that has no slot is not shown, one whose "need" token is missing
// cannot be told right from wrong, a typed answer needs its field. On the
// report: a choice without its cell is not coloured, and a typed answer is
// checked against the "need" the report's field carries, under the id that
// brings the pupil's text back into it.
class TSlotCheck {
 public:
  TSlotCheck(TCheckReport& report, const std::string& testFile, const std::string& examName, const std::string& T,
             const std::string& reportName, const std::string& R)
      : FReport(report), FTestFile(testFile), FExamName(examName), FT(T), FReportName(reportName), FR(R) {}

  void Check(const TQuestion& question) {
    if (question.HasRightAnswer) return CheckTyped(question);
    for (std::size_t s = 1; s <= question.Group1.Answers.size(); ++s) {
      const std::string slot = std::to_string(s);
      if (LacksExam("<answer" + slot + ">", question, "вариант ответа " + slot + " не будет показан")) return;
      if (LacksExam("<need" + slot + ">", question, "плеер не узнает, верен ли вариант " + slot)) return;
      // A report without any cell marker is said once, for the whole template.
      if (FR.find("tdparam") != std::string::npos &&
          LacksReport("<td tdparam" + slot + ">", question, "вариант ответа " + slot + " не будет окрашен"))
        return;
    }
    for (std::size_t s = 1; s <= question.Group2.Answers.size(); ++s) {
      const std::string slot = std::to_string(s);
      if (LacksExam("<answer2_" + slot + ">", question, "вариант второй группы " + slot + " не будет показан")) return;
    }
  }

 private:
  void CheckTyped(const TQuestion& question) {
    LacksExam("<id_textfield>", question, "у вопроса есть RIGHTANSWER, а ответ некуда ввести");
    if (FR.empty()) return;
    LacksReport("inputparam1", question, "введённый ответ не попадёт в отчёт и не будет проверен");
    if (FR.find("<rightanswer>") == std::string::npos)
      LacksReport("<need>", question, "ответ будет всегда засчитан неверным");
  }

  // `why` is UTF-8.
  bool LacksExam(const std::string& token, const TQuestion& question, const std::string& why) {
    return Lacks(FT, FExamName, token, question, why);
  }
  bool LacksReport(const std::string& token, const TQuestion& question, const std::string& why) {
    return Lacks(FR, FReportName, token, question, why);
  }

  bool Lacks(const std::string& text, const std::string& name, const std::string& token, const TQuestion& question,
             const std::string& why) {
    if (text.find(token) != std::string::npos) return false;
    const std::string finding =
        Utf8ToCp1251("в шаблоне ") + name + Utf8ToCp1251(" нет ") + token + ": " + Utf8ToCp1251(why);
    auto [it, added] = FLacking.try_emplace(finding, TLack{question.Line, 0});
    if (added) FOrder.push_back(finding);
    ++it->second.Questions;
    return true;
  }

 public:
  // One template serves every question of its test: what it lacks is said
  // once, at the first question that needs it, with how many more do.
  void Flush() {
    for (const std::string& finding : FOrder) {
      const TLack& lack = FLacking.at(finding);
      FReport.Error(FTestFile, lack.FirstLine,
                    lack.Questions == 1 ? finding
                                        : finding + Utf8ToCp1251(" (и ещё вопросов этого теста: ") +
                                              std::to_string(lack.Questions - 1) + ")");
    }
    FLacking.clear();
    FOrder.clear();
  }

 private:
  struct TLack {
    int FirstLine = 0;
    int Questions = 0;
  };

  std::map<std::string, TLack> FLacking;
  std::vector<std::string> FOrder;  // the findings in the order they were first met
  TCheckReport& FReport;
  const std::string& FTestFile;
  const std::string& FExamName;
  const std::string& FT;
  const std::string& FReportName;
  const std::string& FR;
};

void CheckTest(const TCourseFiles& files, const TCheckedOptions& options, TCheckReport& report, int index) {
  const TArrayInt::TEntry& entry = options.Options.Tests.At(index);
  const std::string& folder = options.Options.Date.DirTest;
  const int listLine = options.Keys.Line("file_test");
  if (entry.File.empty()) return;  // said with the options
  std::string bytes;
  if (!files.Read(entry.File, bytes)) {
    report.Error(kOptionsFile, listLine, files.MissingText(entry.File));
    return;
  }
  TTestFile test;
  std::string error;
  if (!ParseTestFile(bytes, test, error)) {
    report.Error(entry.File, FaultLine(bytes), error);
    return;
  }
  for (const int line : test.UnsoundLines)
    report.Error(entry.File, line, Utf8ToCp1251("у вопроса нет QUESTBLOCK1 или QUESTBLOCK2: плеер его пропускает"));
  const int available = static_cast<int>(test.Questions.size());
  if (entry.Count > available)
    report.Error(kOptionsFile, options.Keys.Line("count_test"),
                 Utf8ToCp1251("тест ") + std::to_string(index + 1) + " (" + entry.File + Utf8ToCp1251(") просит ") +
                     std::to_string(entry.Count) + Utf8ToCp1251(" вопросов, а в файле их ") +
                     std::to_string(available) + Utf8ToCp1251(": плеер не возьмёт из него ни одного"));

  const TDatGenQuest& names = test.Files;
  ReadTemplate(files, report, entry.File, test, "title", names.Title, folder);
  ReadTemplate(files, report, entry.File, test, "rep_title", names.RepTitle, folder);
  const std::string T = ReadTemplate(files, report, entry.File, test, "template", names.Template, folder);
  const std::string R = ReadTemplate(files, report, entry.File, test, "rep_body", names.RepBody, folder);
  const std::string examName = folder + names.Template;
  const std::string reportName = folder + names.RepBody;
  TSlotCheck slots(report, entry.File, examName, T, reportName, R);
  bool choices = false;
  for (const TQuestion& question : test.Questions) {
    if (!question.TextFile.empty()) RequireFile(files, report, entry.File, question.Line, folder + question.TextFile);
    if (!T.empty()) slots.Check(question);
    choices = choices || (!question.HasRightAnswer && !question.Group1.Answers.empty());
  }
  slots.Flush();
  if (choices && !R.empty() && R.find("tdparam") == std::string::npos)
    report.Error(reportName, 0, Utf8ToCp1251("в шаблоне отчёта нет меток tdparam: ответы в отчёте не будут окрашены"));
}

void CheckJournalTemplate(const TCourseFiles& files, TCheckReport& report) {
  std::string text;
  if (!files.Read(kJournalTemplate, text)) {
    report.Error(kJournalTemplate, 0, files.MissingText(kJournalTemplate));
    return;
  }
  if (text.find("<insert>") == std::string::npos)
    report.Error(kJournalTemplate, 0,
                 Utf8ToCp1251("в шаблоне журнала нет метки <insert>: результаты экзаменов не запишутся"));
}

}  // namespace

void CheckExamFiles(const TCourseFiles& files, const TCheckedOptions& options, TCheckReport& report) {
  const TArrayInt& tests = options.Options.Tests;
  if (tests.Size() == 0) return;
  const std::string& folder = options.Options.Date.DirTest;
  const int line = options.Keys.Line("dir_test");
  RequireFile(files, report, kOptionsFile, line, folder + "header.htm");
  RequireFile(files, report, kOptionsFile, line, folder + "footer.htm");
  for (int i = 0; i < tests.Size(); ++i) CheckTest(files, options, report, i);
  CheckJournalTemplate(files, report);
}

}  // namespace kv
