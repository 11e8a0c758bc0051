/*
 * Turns the textual values of commands and control properties into parts: fields split on '*' or
 * spaces, alignment and cursor words, font and anchor fields. Splitting goes through SplitFirst on
 * a working copy of the text, and words are matched case-insensitively through LowerCase. The file
 * dialog for open_file(...) arguments is a hook kept in a function-local static and replaced
 * through SetFileAsker.
 */
#include "skUtils.h"

#include "Cp1251.h"
#include "uUtils.h"

namespace kv {
namespace {

TFileAsker& FileAsker() {
  static TFileAsker asker;
  return asker;
}

}  // namespace

std::string InsertArgument(const std::string& templ, const std::string& argument, bool append) {
  if (templ.empty()) return {};
  static const std::string kWord = "insert";
  std::string result;
  bool replaced = false;
  std::size_t from = 0;
  // The argument goes only into the result and the search resumes past the matched word, so text
  // inside the argument is never replaced; "copy insert now" with "a" gives "copy a now".
  for (std::size_t at; (at = templ.find(kWord, from)) != std::string::npos; from = at + kWord.size()) {
    result.append(templ, from, at - from);
    result += argument;
    replaced = true;
  }
  result.append(templ, from, std::string::npos);
  if (append && !replaced) {
    // The template is not empty here, so back() is valid; "load" and "load*" with "a.txt" both
    // give "load*a.txt".
    if (result.back() != '*') result += '*';
    result += argument;
  }
  return result;
}

TFileAsker SetFileAsker(TFileAsker asker) {
  TFileAsker old = std::move(FileAsker());
  FileAsker() = std::move(asker);
  return old;
}

std::string CommandArgument(const std::vector<std::string>& args, std::size_t index) {
  if (index >= args.size()) return {};
  std::string rest = args[index];
  // For "open_file(.TXT)" the head is "open_file" and the rest ".TXT)", so the filter becomes
  // "*.txt"; an argument without "(" leaves the head as the whole text and is returned unchanged.
  if (LowerCase(SplitFirst(rest, "(")) != "open_file") return args[index];
  const std::string filter = "*" + LowerCase(SplitFirst(rest, ")"));
  return FileAsker() ? FileAsker()(filter) : std::string();
}

std::string FieldOf(const std::string& text, int n) {
  std::string rest = text;
  std::string head;
  // Each step consumes one field, so "a*b*c" with n = 2 gives "b"; n of 0 or less, or past the
  // last field, gives an empty string.
  for (int i = 0; i < n; ++i) head = SplitFirst(rest, "*");
  return head;
}

TAlignment AlignmentOf(const std::string& word) {
  const std::string lower = LowerCase(word);
  if (lower == "left") return TAlignment::Left;
  if (lower == "right") return TAlignment::Right;
  return TAlignment::Center;
}

int CursorNumberOf(const std::string& text) {
  static const std::pair<const char*, int> kNames[] = {
      {"crdefault", 0},     {"crarrow", -2},      {"crcross", -3},     {"cribeam", -4},     {"crsizenesw", -6},
      {"crsizens", -7},     {"crsizenwse", -8},   {"crsizewe", -9},    {"cruparrow", -10},  {"crhourglass", -11},
      {"crdrag", -12},      {"crnodrop", -13},    {"crhsplit", -14},   {"crvsplit", -15},   {"crmultidrag", -16},
      {"crsqlwait", -17},   {"crno", -18},        {"crappstart", -19}, {"crhelp", -20},     {"crhandpoint", -21},
      {"crsizeall", -22},
  };
  const std::string lower = LowerCase(Trim(text));
  for (const auto& [name, value] : kNames)
    if (lower == name) return value;
  return StrToInt(text);
}

TFontText SplitFontText(const std::string& text) {
  std::string rest = text;
  TFontText font;
  font.Name = SplitFirst(rest, "*");
  font.Size = SplitFirst(rest, "*");
  font.Colour = SplitFirst(rest, "*");
  font.Style = rest;
  return font;
}

std::array<std::optional<int>, 4> AnchorFields(const std::string& text) {
  std::string rest = text;
  std::array<std::optional<int>, 4> fields;
  for (auto& field : fields) {
    // An empty piece (two spaces in a row, or fewer than four pieces) leaves the field unset: "5 *
    // 10" gives 5, none, 10, none.
    const std::string piece = SplitFirst(rest, " ");
    if (!piece.empty() && piece != "*") field = StrToInt(piece);
  }
  return fields;
}

TControlAlign ControlAlignOf(const std::string& word) {
  static const std::pair<const char*, TControlAlign> kWords[] = {
      {"top", TControlAlign::Top},       {"bottom", TControlAlign::Bottom}, {"left", TControlAlign::Left},
      {"right", TControlAlign::Right},   {"client", TControlAlign::Client}, {"custom", TControlAlign::Custom},
      {"none", TControlAlign::None},
  };
  const std::string lower = LowerCase(word);
  for (const auto& [name, align] : kWords)
    if (lower == name) return align;
  return TControlAlign::None;
}

std::string StripProgramFolder(const std::string& path) {
  if (path.find(':') == std::string::npos && !IsFullPath(path)) return path;
  return DropFolderPrefix(path, ProgramFolder().size());
}

void OpenHtmlPage(std::vector<std::string>& lines, const std::string& bodyAttributes) {
  lines.insert(lines.begin(), {"<html>", "<head></head>", "<body " + bodyAttributes + ">"});
}

void CloseHtmlPage(std::vector<std::string>& lines) {
  lines.push_back("</body>");
  lines.push_back("</html>");
}

}  // namespace kv
