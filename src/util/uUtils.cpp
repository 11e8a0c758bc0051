/*
 * Path, text and number helpers for course files, which use Windows-1251 text and '\' or '/'
 * separators. The program folder is computed once and kept in both native UTF-8 and Windows-1251
 * forms; the path helpers build on the latter. SplitFirst and LastPos consume or search strings
 * for the parsers, and ReadInteger backs both StrToInt and ParseColor.
 */
#include "uUtils.h"

#include <filesystem>
#include <limits>
#include <optional>

#include "Cp1251.h"
#include "Errors.h"

namespace kv {
namespace {

struct FolderState {
  std::string native;  // UTF-8, ends in '/'
  std::string course;  // Windows-1251, ends in '/'
};

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

FolderState& Folder() {
  // Filled once on first use from the /proc/self/exe link, the executable's folder; when the link
  // cannot be read the current directory stands in.
  static FolderState state = [] {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string native = WithSlash(error ? std::filesystem::current_path().string()
                                               : exe.parent_path().string());
    return FolderState{native, Utf8ToCp1251(native)};
  }();
  return state;
}

}  // namespace

void SetProgramFolder(const std::string& nativePath) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(nativePath, error);
  // If absolute() fails the path is used as given; lexically_normal drops "." and ".." parts
  // without touching the disk, and WithSlash gives the trailing '/' both fields keep.
  const std::string native = WithSlash((error ? std::filesystem::path(nativePath) : path).lexically_normal().string());
  Folder() = FolderState{native, Utf8ToCp1251(native)};
}

std::string ProgramFolder() { return Folder().course; }
std::string NativeProgramFolder() { return Folder().native; }

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

bool IsFullPath(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '/');
}

std::string ProgramPath(const std::string& path) {
  if (path.empty() || IsFullPath(path)) return path;
  return ProgramFolder() + (path[0] == '\\' ? path.substr(1) : path);
}

std::string IncludeBackslash(const std::string& path) {
  if (path.empty() || IsPathDelimiter(path.back())) return path;
  return path + '\\';
}

std::string ExcludeBackslash(const std::string& path) {
  if (!path.empty() && IsPathDelimiter(path.back())) return path.substr(0, path.size() - 1);
  return path;
}

std::string DropFolderPrefix(const std::string& path, std::size_t count) {
  // For a path rooted at '/', the part left after `count` characters gets backslashes so it reads
  // like a course path: "/opt/kv/data/a.txt" with count 8 gives "data\a.txt"; count at or past the
  // length gives empty.
  std::string rest = count < path.size() ? path.substr(count) : std::string();
  if (!path.empty() && path[0] == '/')
    for (char& c : rest)
      if (c == '/') c = '\\';
  return rest;
}

std::string ExtractFilePath(const std::string& path) {
  // Keeps everything up to and including the last '\', '/' or ':': "C:a.txt" gives "C:", a bare
  // name gives empty.
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsPathDelimiter(path[i - 1]) || path[i - 1] == ':') return path.substr(0, i);
  return {};
}

std::string DisplayPath(const std::string& path) {
  const char separator = !path.empty() && path[0] == '/' ? '/' : '\\';
  std::string shown = path;
  for (char& c : shown)
    if (IsPathDelimiter(c)) c = separator;
  return shown;
}

std::string LowerExtension(const std::string& path) {
  // Only the name after the folder is searched, so a dot in a folder name never counts; "D\X.TXT"
  // gives ".txt".
  const std::string name = path.substr(ExtractFilePath(path).size());
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : LowerCase(name.substr(dot));
}

namespace {

// Drops the last folder name of a folder without a trailing separator. The
// root of a drive or of this file system is never climbed past.
std::string ParentFolder(const std::string& folder) {
  const std::size_t cut = folder.find_last_of("\\/");
  if (cut == std::string::npos) return folder;
  if (cut == 0) return folder.substr(0, 1);
  return folder.substr(0, cut);
}

}  // namespace

std::string ResolvePath(const std::string& path, const std::string& baseFolder) {
  std::string base = baseFolder.empty() ? ProgramFolder() : baseFolder;
  if (path.empty() || IsFullPath(path)) return path;
  std::string rest = path;
  for (char& c : rest)
    if (c == '/') c = '\\';
  int levels = 0;
  // Every "..\" raises the level count and only the text after the last one is kept: "..\..\x.txt"
  // counts 2 and keeps "x.txt".
  std::string kept = SplitFirst(rest, "..\\");
  while (!rest.empty()) {
    ++levels;
    kept = SplitFirst(rest, "..\\");
  }
  base = IncludeBackslash(base);
  if (levels > 0) {
    base = ExcludeBackslash(base);
    // Climbing works on the base without its trailing backslash: "C:\a\b\c\" climbed twice is
    // "C:\a", so the example resolves to "C:\a\x.txt".
    for (int i = 0; i < levels; ++i) base = ParentFolder(base);
    base = IncludeBackslash(base);
  }
  return base + kept;
}

std::string AddSuffixBeforeExt(const std::string& fileName, const std::string& suffix) {
  const std::size_t dot = fileName.find_last_of('.');
  const std::size_t slash = fileName.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName + suffix;
  return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}

std::string SplitFirst(std::string& text, const std::string& separator) {
  // An empty separator or no match returns the whole text and empties it, so a loop on SplitFirst
  // always ends; "a*b*c" gives "a" and leaves "b*c".
  const std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, at);
  text.erase(0, at + separator.size());
  return head;
}

int LastPos(const std::string& sub, const std::string& text) {
  const long long s = static_cast<long long>(sub.size());
  const long long l = static_cast<long long>(text.size());
  if (s == 0 || s > l) return 0;
  // Positions are 1-based; a match at `pos` returns pos + s - 1, the position of its last
  // character, and 0 means none: "ab" in "xabyab" first checks position 5 and returns 6.
  const long long first = l - s + 1;
  auto matchesAt = [&](long long pos) { return text.compare(pos - 1, s, sub) == 0; };
  if (matchesAt(first)) return static_cast<int>(first + s - 1);
  for (long long pos = first - 1; pos >= s + 1; --pos)
    if (matchesAt(pos)) return static_cast<int>(pos + s - 1);
  return 0;
}

std::string SplitLast(std::string& text, const std::string& separator) {
  const int end = LastPos(separator, text);
  if (end == 0) {
    std::string tail = std::move(text);
    text.clear();
    return tail;
  }
  // `end` is the 1-based position of the separator's last character: for "\" in "a\b\c" it is 4,
  // so the tail is "\c" and the text is left as "a\b".
  std::string tail = text.substr(end - 1);
  text.erase(end - separator.size());
  return tail;
}

std::string HeadBefore(const std::string& text, const std::string& separator) {
  std::string rest = text;
  return SplitFirst(rest, separator);
}

std::string TakeChars(std::size_t count, std::string& text) {
  if (text.size() < count) {
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, count);
  text.erase(0, count);
  return head;
}

std::string Trim(const std::string& text) {
  // Compared as unsigned, so Windows-1251 letters above 127 are never blank; spaces, tabs, line
  // breaks and other control bytes are.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

namespace {

// Decimal with an optional sign, or hexadecimal after '$' or "0x"; none for anything else.
std::optional<int> ReadInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before any '$' or "0x", so "-$10" reads as -16.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  unsigned long long value = 0;
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Hexadecimal covers the whole 32-bit pattern (colours such as $80000005); decimal the int range.
    const unsigned long long limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (value > limit) return std::nullopt;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  return negative ? static_cast<int>(0u - bits) : static_cast<int>(bits);
}

// The error for a value as the author wrote it ("1x" — не целое число): the
// whole message is about that one value, so a huge one is cut short.
EConvertError ValueError(const std::string& text, const char* what) {
  constexpr std::size_t kShown = 60;
  const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  return EConvertError("\"" + shown + "\"" + Utf8ToCp1251(" — ") + Utf8ToCp1251(what));
}

}  // namespace

int StrToInt(const std::string& text) {
  const std::optional<int> value = ReadInteger(text);
  if (!value) throw ValueError(text, "не целое число");
  return *value;
}

bool ParseBool(const std::string& text, bool defaultValue) {
  const std::string value = LowerCase(Trim(text));
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return defaultValue;
}

std::string BoolText(bool value) { return value ? "1" : "0"; }

std::string SwapRgb(const std::string& text) {
  if (text.size() <= 5) return text;
  // Reverses the first three byte pairs: "FF8000" gives "0080FF"; text of five characters or fewer
  // is returned as is.
  return text.substr(4, 2) + text.substr(2, 2) + text.substr(0, 2);
}

TColor ParseColor(const std::string& text) {
  // "#RRGGBB" is HTML order; everything else is hexadecimal in blue-green-red order.
  std::string value = !text.empty() && text[0] == '#' ? SwapRgb(text.substr(1)) : text;
  // A '$' is put in front unless the text already had one, and always after '#': "#FF8000" reads
  // as $0080FF, and "255" reads as hexadecimal $255.
  if (value.empty() || value[0] != '$' || text[0] == '#') value.insert(0, 1, '$');
  // The error names the colour as written, not the '$' form it was read in.
  const std::optional<int> colour = ReadInteger(value);
  if (!colour) throw ValueError(text, "не цвет");
  return static_cast<TColor>(*colour);
}

bool IsEven(long long value) { return value % 2 == 0; }

std::string ShortenText(const std::string& text, std::size_t n) {
  // n of 0 leaves the text as it is; a text of n or more bytes keeps n - 1 and is cut back to its
  // last space: "hello big world" with n = 10 keeps "hello big" and gives "hello..."; with no
  // space the kept part comes back without "...".
  if (n == 0 || text.size() < n) return text;
  std::string kept = text.substr(0, n - 1);
  const int space = LastPos(" ", kept);
  if (space == 0) return kept;
  return kept.substr(0, space - 1) + "...";
}

std::string CollapseSpaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool afterBreak = false;
  bool lastWasSpace = false;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      afterBreak = true;
      continue;
    }
    if (!(c == ' ' && lastWasSpace)) {
      out += c;
      afterBreak = false;
    }
    // A space skipped right after a line break leaves the flag untouched; breaks themselves
    // vanish, so "a \n b" gives "a b" and "a\nb" gives "ab".
    if (!afterBreak) lastWasSpace = c == ' ';
  }
  return out;
}

int FindInList(const std::vector<std::string>& list, const std::string& text, int start,
               const std::function<void(int)>& progress, bool prefixOnly) {
  const std::string needle = LowerCase(text);
  if (start < 0) start = 0;
  for (std::size_t i = static_cast<std::size_t>(start); i < list.size(); ++i) {
    const std::string entry = LowerCase(list[i]);
    // An empty search text never matches, so the whole list is walked and -1 returned; the
    // comparison is case-insensitive through LowerCase.
    const bool match = !needle.empty() &&
                       (prefixOnly ? entry.compare(0, needle.size(), needle) == 0
                                   : entry.find(needle) != std::string::npos);
    // progress gets the 1-based count of entries examined, the matching one included, before the
    // index is returned.
    if (progress) progress(static_cast<int>(i + 1));
    if (match) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace kv
