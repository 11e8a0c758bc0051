#include "SkinSheet.h"

#include <cctype>

#include "util/AsciiText.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {
namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A skin engine's binary file, or any file that is no text, holds control bytes.
bool LooksBinary(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && !IsSpace(c)) return true;
  }
  return false;
}

std::string TextOf(std::string_view bytes) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (bytes.substr(0, bom.size()) == bom) return std::string(bytes.substr(bom.size()));
  return Cp1251ToUtf8(bytes);
}

// The index just past the string that starts at `at` (a quote), or npos when it does not end.
std::size_t StringEnd(const std::string& text, std::size_t at) {
  const char quote = text[at];
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    else if (text[i] == quote) return i + 1;
  }
  return std::string::npos;
}

// The index of the ']' that closes the bracket at `at`, strings inside skipped; npos when none does.
std::size_t BracketEnd(const std::string& text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == ']') return i;
    if (text[i] != '"' && text[i] != '\'') continue;
    i = StringEnd(text, i);
    if (i == std::string::npos) return i;
    --i;
  }
  return std::string::npos;
}

// Where the url leads inside the course, from the sheet's folder; false with
// a reason when it leads anywhere else.
bool CoursePathOf(const std::string& url, const std::string& folder, std::string& path, std::string& reason) {
  if (url.empty()) {
    reason = Utf8ToCp1251("адрес пуст");
    return false;
  }
  std::size_t scheme = 0;
  while (scheme < url.size() && (IsIdentChar(url[scheme]) || url[scheme] == '+' || url[scheme] == '.')) ++scheme;
  if (scheme >= 2 && scheme < url.size() && url[scheme] == ':' && IsIdentStart(url[0])) {
    reason = Utf8ToCp1251("адрес ведёт не к файлу курса");
    return false;
  }
  // A full path, a drive, a share or one of the player's own resources (":/...");
  // no course file has a colon in its name.
  if (IsFullPath(url) || IsPathDelimiter(url[0]) || url.find(':') != std::string::npos) {
    reason = Utf8ToCp1251("путь ведёт за пределы курса");
    return false;
  }
  std::vector<std::string> parts;
  std::string rest = folder + url;
  std::string part;
  auto take = [&]() -> bool {
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
    return true;
  };
  for (const char c : rest) {
    if (!IsPathDelimiter(c)) {
      part += c;
      continue;
    }
    if (!take()) break;
  }
  if (!take() || parts.empty()) {
    reason = Utf8ToCp1251("путь ведёт за пределы курса");
    return false;
  }
  path.clear();
  for (const std::string& p : parts) path += (path.empty() ? "" : "\\") + p;
  return true;
}

std::string QuotedUrl(const std::string& file) {
  std::string out = "url(\"";
  for (const char c : file) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\")";
}

bool IsUrlAt(const std::string& text, std::size_t i) {
  return (i == 0 || !IsIdentChar(text[i - 1])) && StartsWithNoCase(std::string_view(text).substr(i), "url(");
}

// Whether a declaration has a backslash outside its strings and its urls' arguments.
bool HasEscapeOutsideUrls(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' || text[i] == '\'') {
      i = StringEnd(text, i) - 1;  // strings were read whole
    } else if (IsUrlAt(text, i)) {
      std::size_t at = i + 4;
      while (at < text.size() && IsSpace(text[at])) ++at;
      if (at < text.size() && (text[at] == '"' || text[at] == '\'')) at = StringEnd(text, at);
      const std::size_t close = at == std::string::npos ? at : text.find(')', at);
      if (close == std::string::npos) return false;  // the url's own reading says so
      i = close;
    } else if (text[i] == '\\') {
      return true;
    }
  }
  return false;
}

class TSheetScanner {
 public:
  TSheetScanner(std::string text, const std::string& folder, const TSkinPictureSource& pictures)
      : FText(std::move(text)), FFolder(folder), FPictures(pictures) {}

  TSkinSheet Run() {
    TSkinSheet result;
    if (!Scan()) {
      result.Fault = FFault;
      return result;
    }
    result.Sheet = std::move(FOut);
    result.Dropped = std::move(FDropped);
    return result;
  }

 private:
  bool Fail(const char* utf8) {
    FFault = Utf8ToCp1251(utf8);
    return false;
  }

  bool Scan() {
    std::string pending;  // the selectors, or the declaration, read so far
    bool inRule = false;
    int rules = 0;
    for (std::size_t i = 0; i < FText.size(); ++i) {
      const char c = FText[i];
      if (c == '/' && i + 1 < FText.size() && FText[i + 1] == '*') {
        const std::size_t end = FText.find("*/", i + 2);
        if (end == std::string::npos) return Fail("комментарий не закрыт");
        i = end + 1;
        pending += ' ';
      } else if (c == '"' || c == '\'') {
        const std::size_t end = StringEnd(FText, i);
        if (end == std::string::npos) return Fail("кавычки не закрыты");
        pending.append(FText, i, end - i);
        i = end - 1;
      } else if (c == '@' && !inRule) {
        return Fail("правила с @ оформление не поддерживает");
      } else if (c == '{') {
        if (inRule) return Fail("фигурные скобки вложены друг в друга");
        if (!Selectors(pending)) return false;
        FOut += " {";
        pending.clear();
        inRule = true;
        ++rules;
      } else if (c == '}') {
        if (!inRule) return Fail("лишняя закрывающая фигурная скобка");
        if (!Declaration(pending)) return false;
        FOut += "}\n";
        pending.clear();
        inRule = false;
      } else if (c == ';' && inRule) {
        if (!Declaration(pending)) return false;
        pending.clear();
      } else {
        pending += c;
      }
    }
    if (inRule) return Fail("фигурная скобка не закрыта");
    if (!TrimHtmlSpace(pending).empty()) return Fail("после последнего правила есть текст без фигурных скобок");
    if (rules == 0) return Fail("в нём нет ни одного правила");
    return true;
  }

  // The selector list of a rule: none may match every widget, class names get their namespace.
  bool Selectors(const std::string& text) {
    std::size_t from = 0;
    bool first = true;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      // Strings were read whole, so each ends here too.
      if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        i = StringEnd(text, i) - 1;
        continue;
      }
      if (i < text.size() && text[i] == '[') {
        i = BracketEnd(text, i);
        if (i == std::string::npos) return Fail("квадратная скобка в селекторе не закрыта");
        continue;
      }
      if (i < text.size() && text[i] != ',') continue;
      if (!first) FOut += ',';
      if (!Selector(text.substr(from, i - from))) return false;
      first = false;
      from = i + 1;
    }
    return true;
  }

  bool Selector(const std::string& raw) {
    const std::string text(TrimHtmlSpace(raw));
    if (text.empty()) return Fail("у правила нет селектора");
    bool qualified = false;
    bool compoundStart = true;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (IsSpace(c) || c == '>' || c == '+' || c == '~') {
        compoundStart = true;
        out += c;
        continue;
      }
      if (c == '"' || c == '\'') {
        const std::size_t end = StringEnd(text, i);
        out.append(text, i, end - i);
        i = end - 1;
        continue;
      }
      if (c == '[') {
        const std::size_t close = BracketEnd(text, i);
        out.append(text, i, close + 1 - i);
        i = close;
        qualified = true;
        compoundStart = false;
        continue;
      }
      if (compoundStart && IsIdentStart(c)) {
        std::size_t end = i;
        while (end < text.size() && IsIdentChar(text[end])) ++end;
        const std::string name = text.substr(i, end - i);
        // The player's classes live in a namespace, written "kv--" in a sheet.
        if (name[0] == 'T' && name.find("--") == std::string::npos) out += "kv--";
        out += name;
        i = end - 1;
        qualified = true;
      } else {
        if (c == '#' || c == '.') qualified = true;
        out += c;
      }
      compoundStart = false;
    }
    if (!qualified) return Fail("правило для всех элементов сразу (*) оформление не принимает");
    FOut += out;
    return true;
  }

  // One declaration with its urls resolved; one whose url is refused is left out.
  bool Declaration(const std::string& text) {
    if (TrimHtmlSpace(text).empty()) return true;
    // Setting a widget's properties is no look: a page view told its source would read any file.
    const std::string property(TrimHtmlSpace(std::string_view(text).substr(0, text.find(':'))));
    if (StartsWithNoCase(property, "qproperty-")) {
      FDropped.push_back({{}, Utf8ToCp1251("свойства виджетов оформление не задаёт"), Utf8ToCp1251(property)});
      return true;
    }
    // Qt reads "\x" as "x" in names: "q\property-" or "u\rl(" would slip past the checks here.
    if (HasEscapeOutsideUrls(text)) {
      FDropped.push_back({{}, Utf8ToCp1251("знак \\ допустим только в строке или адресе"), Utf8ToCp1251(property)});
      return true;
    }
    std::string out;
    bool dropped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"' || c == '\'') {
        const std::size_t end = StringEnd(text, i);
        out.append(text, i, end - i);
        i = end - 1;
        continue;
      }
      if (!IsUrlAt(text, i)) {
        out += c;
        continue;
      }
      std::size_t at = i + 4;
      while (at < text.size() && IsSpace(text[at])) ++at;
      std::string url;
      if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const std::size_t end = StringEnd(text, at);
        for (std::size_t k = at + 1; k + 1 < end; ++k) {
          if (text[k] == '\\' && k + 2 < end) ++k;
          url += text[k];
        }
        at = end;
        while (at < text.size() && IsSpace(text[at])) ++at;
      } else {
        while (at < text.size() && text[at] != ')' && !IsSpace(text[at])) {
          // A bare address holds no quote or bracket: Qt would read such a text otherwise than we do.
          if (text[at] == '"' || text[at] == '\'' || text[at] == '(')
            return Fail("адрес в url( без кавычек содержит кавычку или скобку");
          url += text[at++];
        }
        while (at < text.size() && IsSpace(text[at])) ++at;
      }
      if (at >= text.size() || text[at] != ')') return Fail("скобка после url( не закрыта");
      i = at;
      const std::string trimmed(TrimHtmlSpace(url));
      std::string path;
      std::string reason;
      if (CoursePathOf(Utf8ToCp1251(trimmed), FFolder, path, reason)) {
        const TSkinPicture picture = FPictures ? FPictures(path) : TSkinPicture{};
        if (picture.Fault.empty() && !picture.File.empty()) {
          out += QuotedUrl(picture.File);
          continue;
        }
        reason = picture.Fault;
      }
      FDropped.push_back({Utf8ToCp1251(trimmed), reason, {}});
      dropped = true;
    }
    if (!dropped) FOut += out + ';';
    return true;
  }

  std::string FText;
  std::string FFolder;
  const TSkinPictureSource& FPictures;
  std::string FOut;
  std::string FFault;
  std::vector<TDroppedUrl> FDropped;
};

}  // namespace

TSkinSheet PrepareSkinSheet(std::string_view bytes, const std::string& path, const TSkinPictureSource& pictures) {
  TSkinSheet result;
  if (bytes.size() > kMaxSkinBytes) {
    result.Fault = Utf8ToCp1251("он больше ") + std::to_string(kMaxSkinBytes >> 20) + Utf8ToCp1251(" МБ");
    return result;
  }
  if (TrimHtmlSpace(bytes).empty()) {
    result.Fault = Utf8ToCp1251("он пуст");
    return result;
  }
  if (LooksBinary(bytes)) {
    result.Fault = Utf8ToCp1251("это не таблица стилей, а двоичный файл");
    return result;
  }
  return TSheetScanner(TextOf(bytes), ExtractFilePath(path), pictures).Run();
}

}  // namespace kv
