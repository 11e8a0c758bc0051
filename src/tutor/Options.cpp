/*
 * Turns the lines of options.txt into a TOptions record: the keep-data reader answers text and
 * integer lookups by key, and each value that can be wrong is checked on the way in. A journal
 * folder that is not nested is dropped with a message, a broken text colour falls back to dark
 * blue with a message, and a missing or non-positive timer falls back to the default minutes.
 * LoadOptions reads the file through the pack and hands its lines to ReadOptions.
 */
#include "Options.h"

#include "pack/gPackUtils.h"
#include "uKeepData.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/Messages.h"

namespace kv {
namespace {

// The journal's folder lies inside the user's data folder: a name that
// starts at a root or a drive, or climbs with "..", would put it elsewhere.
bool IsNestedFolder(const std::string& name) {
  // An empty name means the data folder itself.
  if (name.empty()) return true;
  if (IsFullPath(name) || IsPathDelimiter(name[0])) return false;
  std::string rest = name;
  // Forward slashes become backslashes, so a path using either separator is split the same way.
  for (char& c : rest)
    if (c == '/') c = '\\';
  while (!rest.empty())
    if (Trim(SplitFirst(rest, "\\")) == "..") return false;
  return true;
}

}  // namespace

TOptions ReadOptions(const std::vector<std::string>& lines) {
  const TKeepData data(lines);
  TOptions options;
  TDate& date = options.Date;
  date.ColorTrue = data.Text("color_true");
  date.ColorFalse = data.Text("color_false");
  date.DirInfo = data.Text("dir_info");
  date.DirTest = data.Text("dir_test");
  date.DirJournal = data.Text("dir_journal");
  if (!IsNestedFolder(date.DirJournal)) {
    ShowMessage(Utf8ToCp1251("options.txt: папка журнала dir_journal \"") + date.DirJournal +
                Utf8ToCp1251("\" не принята: это должна быть папка внутри папки данных пользователя, "
                             "без «..» и не полный путь. Журнал ведётся в самой папке данных."));
    // Once cleared, the journal is kept in the data folder itself, as the message says.
    date.DirJournal.clear();
  }
  const std::string colorText = data.Text("color_text");
  // The default is set first, so an empty or unparsable color_text leaves dark blue in place.
  date.ColorText = kDefaultTextColor;
  if (!colorText.empty()) try {
    date.ColorText = ParseColor(colorText);
  } catch (const EConvertError&) {
    ShowMessage(Utf8ToCp1251("options.txt: неверный цвет color_text \"") + colorText +
                Utf8ToCp1251("\", взят тёмно-синий"));
  }
  date.BeforeTest = data.Text("before_test");
  const auto timer = data.Integer("timer");
  // A missing timer, 0 or -5 all give kDefaultTimerMinutes; 30 gives 30.
  options.TimerMinutes = timer && *timer > 0 ? *timer : kDefaultTimerMinutes;
  options.Tests.AppendCounts(data.Text("count_test"), ";");
  options.Tests.SetFiles(data.Text("file_test"), ";", 0);
  options.Tests.SetTypes(data.Text("type_test"), ";", 0);
  return options;
}

TOptions LoadOptions() { return ReadOptions(LoadPackStrings("options.txt")); }

}  // namespace kv
