#include "OptionsCheck.h"

#include <map>

#include "CheckReport.h"
#include "CourseFiles.h"
#include "RequireFile.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "util/TextLines.h"
#include "util/uUtils.h"

namespace kv {
namespace {

std::string Quoted(const std::string& text) { return Utf8ToCp1251("«") + text + Utf8ToCp1251("»"); }

// The key a line gives as the player compares keys; none for a line without "=".
bool LineKey(const std::string& line, std::string& key) {
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = LowerCase(line.substr(0, eq));
  return true;
}

bool IsKnownKey(const std::string& lowerKey) {
  for (const char* known : kOptionKeys)
    if (lowerKey == known) return true;
  return false;
}

// Keys the player does not know, and keys given twice: the player reads only the first.
void CheckKeys(const TKeepData& keys, const std::string& file, TCheckReport& report) {
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < keys.Lines().size(); ++i) {
    std::string key;
    if (!LineKey(keys.Lines()[i], key)) continue;
    const int line = static_cast<int>(i) + 1;
    if (!IsKnownKey(key)) {
      std::string text = Utf8ToCp1251("ключ ") + Quoted(key) + Utf8ToCp1251(" плеер не знает и не читает");
      if (IsKnownKey(Trim(key)))
        text += Utf8ToCp1251("; может быть, ") + Quoted(Trim(key)) + Utf8ToCp1251(" без пробелов?");
      report.Warning(file, line, text);
      continue;
    }
    const auto [first, fresh] = seen.emplace(key, line);
    if (!fresh)
      report.Warning(file, line,
                     Utf8ToCp1251("ключ ") + Quoted(key) + Utf8ToCp1251(" уже задан в строке ") +
                         std::to_string(first->second) + Utf8ToCp1251(": плеер берёт то значение, а это нет"));
  }
}

// The colours of right and wrong answers go into the report as they stand
// (as an HTML bgcolor) and are converted for the typed answers' fields, so
// only "#RRGGBB" serves both.
void CheckAnswerColour(const TKeepData& keys, const char* key, const std::string& file, TCheckReport& report) {
  const std::string value = keys.Text(key);
  const int line = keys.Line(key);
  if (line == 0) {
    // The check of an exam converts both colours: without one it stops with a conversion error.
    report.Error(file, 0, Utf8ToCp1251("нет ключа ") + key + Utf8ToCp1251(": проверка экзамена прервётся ошибкой"));
    return;
  }
  try {
    ParseColor(value);
  } catch (const EConvertError&) {
    report.Error(file, line, Utf8ToCp1251("цвет ") + Quoted(value) + Utf8ToCp1251(" не читается; нужен вид #RRGGBB"));
    return;
  }
  const bool html = value.size() == 7 && value[0] == '#';
  if (!html)
    report.Warning(file, line,
                   Utf8ToCp1251("цвет ") + Quoted(value) +
                       Utf8ToCp1251(" попадёт в отчёт как есть, а страница понимает только вид #RRGGBB"));
}

// A folder prefix is put before file names as it stands.
void CheckPrefix(const TKeepData& keys, const char* key, const std::string& file, TCheckReport& report) {
  const std::string value = keys.Text(key);
  if (value.empty() || value.back() == '\\' || value.back() == '/') return;
  report.Warning(file, keys.Line(key),
                 Utf8ToCp1251("папка ") + Quoted(value) +
                     Utf8ToCp1251(" без «\\» в конце: имена файлов приставляются к ней вплотную"));
}

// The test list as the player builds it, each list on its own so that a
// fault is said at the line of the list that has it.
void CheckTestList(const TKeepData& keys, const std::string& file, TCheckReport& report) {
  TArrayInt tests;
  try {
    tests.AppendCounts(keys.Text("count_test"), ";");
  } catch (const EConvertError&) {
    report.Error(file, keys.Line("count_test"),
                 Utf8ToCp1251("в count_test не число: ") + Quoted(keys.Text("count_test")));
    return;
  }
  try {
    tests.SetTypes(keys.Text("type_test"), ";", 0);
  } catch (const EConvertError&) {
    report.Error(file, keys.Line("type_test"), Utf8ToCp1251("в type_test не число: ") + Quoted(keys.Text("type_test")));
  }
  tests.SetFiles(keys.Text("file_test"), ";", 0);
  for (int i = 0; i < tests.Size(); ++i)
    if (tests.At(i).File.empty())
      report.Error(file, keys.Line("file_test") ? keys.Line("file_test") : keys.Line("count_test"),
                   Utf8ToCp1251("у теста ") + std::to_string(i + 1) +
                       Utf8ToCp1251(" нет файла: в file_test меньше имён, чем чисел в count_test"));
}

}  // namespace

TCheckedOptions CheckOptions(const TCourseFiles& files, TCheckReport& report) {
  TCheckedOptions checked;
  const std::string file = kOptionsFile;
  std::string bytes;
  if (!files.Read(file, bytes)) {
    report.Error(file, 0, files.MissingText(file));
    return checked;
  }
  checked.Found = true;
  checked.Keys = TKeepData(SplitLines(bytes));
  const TKeepData& keys = checked.Keys;
  CheckKeys(keys, file, report);

  // What the player itself says of the options, said at the line of the key it is about.
  std::vector<std::string> said;
  const TMessageSink old = SetMessageSink([&said](const std::string& text) { said.push_back(text); });
  try {
    checked.Options = ReadOptions(keys.Lines());
  } catch (const EConvertError&) {
    // Said by CheckTestList, at the list that has it; the player gives no exam then.
    checked.Options.Tests.Clear();
  }
  SetMessageSink(old);
  for (std::string text : said) {
    if (text.starts_with(file + ": ")) text.erase(0, file.size() + 2);
    int line = 0;
    for (const char* key : kOptionKeys)
      if (text.find(key) != std::string::npos) line = keys.Line(key);
    report.Error(file, line, text);
  }

  // The colours serve the report of an exam: a course without tests needs none.
  if (checked.Options.Tests.Size() > 0) {
    CheckAnswerColour(keys, "color_true", file, report);
    CheckAnswerColour(keys, "color_false", file, report);
  }
  CheckPrefix(keys, "dir_info", file, report);
  CheckPrefix(keys, "dir_test", file, report);
  if (keys.Line("timer") != 0 && !(keys.Integer("timer") && *keys.Integer("timer") > 0))
    report.Warning(file, keys.Line("timer"),
                   Utf8ToCp1251("timer ") + Quoted(keys.Text("timer")) +
                       Utf8ToCp1251(" не целое положительное число: экзамен будет идти ") +
                       std::to_string(kDefaultTimerMinutes) + Utf8ToCp1251(" минут"));
  if (!keys.Text("before_test").empty())
    RequireFile(files, report, file, keys.Line("before_test"), keys.Text("before_test"));
  CheckTestList(keys, file, report);
  return checked;
}

}  // namespace kv
