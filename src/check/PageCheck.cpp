#include "PageCheck.h"

#include <cctype>
#include <map>
#include <set>

#include "CheckReport.h"
#include "CourseFiles.h"
#include "OptionsCheck.h"
#include "PageScan.h"
#include "tutor/HporaSheets.h"
#include "util/Cp1251.h"
#include "util/TextLines.h"
#include "util/uUtils.h"

namespace kv {
namespace {

bool IsPage(const std::string& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".htm" || ext == ".html";
}

std::string Backslashed(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Pages are found by name as the pack finds them: letter case and the kind of separator do not count.
std::string PageKey(const std::string& path) { return LowerCase(Backslashed(path)); }

// The templates the player builds list pages and summary sheets from are
// shown from memory, without a page's folder: their references are written
// from the course folder.
std::set<std::string> TemplatesWithoutFolder(const TCourseFiles& files) {
  std::set<std::string> keys;
  for (const char* sheet : {kSheetHeader, kSheetFront, kSheetBack, kSheetFooter}) keys.insert(PageKey(sheet));
  std::string bytes;
  if (!files.Read(kOptionsFile, bytes)) return keys;
  const std::string folder = PageKey(TKeepData(SplitLines(bytes)).Text("dir_info"));
  keys.insert(folder + "header.html");
  keys.insert(folder + "footer.html");
  for (const std::string& path : files.All()) {
    const std::string key = PageKey(path);
    if (key.starts_with(folder + "item") && key.ends_with(".html") &&
        key.find('\\', folder.size()) == std::string::npos)
      keys.insert(key);
  }
  return keys;
}

// A reference still holding a template's slots ("<id1>", "%0:s") is filled
// in when the player builds a page from it: it names no file yet.
bool IsTemplateSlot(const std::string& target) {
  if (target.find('<') != std::string::npos || target.find('>') != std::string::npos) return true;
  for (std::size_t at = target.find('%'); at != std::string::npos; at = target.find('%', at + 1)) {
    std::size_t next = at + 1;
    while (next < target.size() && (std::isdigit(static_cast<unsigned char>(target[next])) || target[next] == ':'))
      ++next;
    if (next < target.size() &&
        (target[next] == 's' || target[next] == 'd' || target[next] == 'S' || target[next] == 'D'))
      return true;
  }
  return false;
}

// An address with a scheme ("http:", "mailto:"), not a drive letter.
bool HasScheme(const std::string& target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i)
    if (!std::isalpha(static_cast<unsigned char>(target[i])) && target[i] != '+' && target[i] != '-' &&
        target[i] != '.')
      return false;
  return true;
}

bool IsEscape(const std::string& text, std::size_t at) {
  return text[at] == '%' && at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
         std::isxdigit(static_cast<unsigned char>(text[at + 2]));
}

// The engine hands a reference over as a URL carries it: its escapes
// ("%D0%B0") decoded as UTF-8, the rest as the page wrote it.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsEscape(text, at)) {
      out += text[at++];
      continue;
    }
    std::string utf8;
    for (; at < text.size() && IsEscape(text, at); at += 3)
      utf8 += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
    out += Utf8ToCp1251(utf8);
  }
  return out;
}

std::string Quoted(const std::string& text) { return Utf8ToCp1251("«") + text + Utf8ToCp1251("»"); }

class TPageChecker {
 public:
  TPageChecker(const TCourseFiles& files, TCheckReport& report)
      : FFiles(files), FReport(report), FWithoutFolder(TemplatesWithoutFolder(files)) {}

  void Run() {
    for (const std::string& path : FFiles.All()) {
      if (!IsPage(path)) continue;
      std::string bytes;
      if (FFiles.Read(path, bytes)) FScans.emplace(PageKey(path), std::make_pair(path, ScanPage(bytes)));
    }
    for (const auto& [key, page] : FScans)
      for (const TPageReference& reference : page.second.References) Check(page.first, page.second, reference);
  }

 private:
  // A reference is written against its page's folder; what comes out of the
  // course folder is no course file.
  std::string Resolve(const std::string& page, const std::string& reference) const {
    const std::string base =
        FWithoutFolder.contains(PageKey(page)) ? ProgramFolder() : ExtractFilePath(ProgramPath(page));
    const std::string full = Backslashed(ResolvePath(reference, base));
    const std::string folder = Backslashed(ProgramFolder());
    return full.starts_with(folder) ? full.substr(folder.size()) : full;
  }

  // Once a line: a picture that is a link to itself is one fault, and so
  // are the hundred links of one line to the same missing anchor.
  void Say(TSeverity severity, const std::string& page, int line, const std::string& text) {
    if (!FSaid.insert(page + '\n' + std::to_string(line) + '\n' + text).second) return;
    if (severity == TSeverity::Error)
      FReport.Error(page, line, text);
    else
      FReport.Warning(page, line, text);
  }

  void Missing(const std::string& page, int line, const std::string& named) {
    Say(TSeverity::Error, page, line, FFiles.MissingText(named));
  }

  void Check(const std::string& page, const TPageScan& scan, const TPageReference& reference) {
    const std::string target = Trim(reference.Target);
    if (target.empty() || target[0] == '$' || IsTemplateSlot(target)) return;
    if (HasScheme(target)) {
      if (reference.Kind == TReferenceKind::Link)
        Say(TSeverity::Warning, page, reference.Line,
            Utf8ToCp1251("ссылка на адрес вне курса ") + Quoted(target) +
                Utf8ToCp1251(": плеер открывает только файлы курса"));
      return;
    }
    std::string anchor = PercentDecoded(target);
    const std::string file = SplitFirst(anchor, "#");
    if (reference.Kind == TReferenceKind::StyleSheet) return CheckStyleSheet(page, reference.Line, file);
    if (reference.Kind == TReferenceKind::Picture) return CheckPicture(page, reference.Line, file);
    if (file.empty()) return CheckAnchor(page, reference.Line, page, scan, anchor);
    const std::string named = Resolve(page, file);
    if (!FFiles.Exists(named)) return Missing(page, reference.Line, named);
    if (anchor.empty() || !IsPage(named)) return;
    const auto targetPage = FScans.find(PageKey(named));
    if (targetPage != FScans.end()) CheckAnchor(page, reference.Line, named, targetPage->second.second, anchor);
  }

  // A GIF, and a style sheet, not beside the page is looked for in the course folder.
  void CheckPicture(const std::string& page, int line, const std::string& file) {
    const std::string named = Resolve(page, file);
    if (FFiles.Exists(named)) return;
    if (LowerExtension(named) == ".gif" && FFiles.Exists(named.substr(ExtractFilePath(named).size()))) return;
    Missing(page, line, named);
  }

  void CheckStyleSheet(const std::string& page, int line, const std::string& file) {
    const std::string named = Resolve(page, file);
    if (FFiles.Exists(named) || FFiles.Exists(file.substr(ExtractFilePath(file).size()))) return;
    Missing(page, line, named);
  }

  void CheckAnchor(const std::string& page, int line, const std::string& target, const TPageScan& scan,
                   const std::string& anchor) {
    if (anchor.empty() || scan.Anchors.contains(anchor)) return;
    std::string text = Utf8ToCp1251("на странице ") + target + Utf8ToCp1251(" нет закладки ") + Quoted(anchor);
    for (const std::string& other : scan.Anchors)
      if (SameText(other, anchor)) {
        text += Utf8ToCp1251("; может быть, ") + Quoted(other) + "?";
        break;
      }
    Say(TSeverity::Error, page, line, text);
  }

  const TCourseFiles& FFiles;
  TCheckReport& FReport;
  const std::set<std::string> FWithoutFolder;
  std::map<std::string, std::pair<std::string, TPageScan>> FScans;  // by PageKey
  std::set<std::string> FSaid;
};

}  // namespace

void CheckPages(const TCourseFiles& files, TCheckReport& report) { TPageChecker(files, report).Run(); }

}  // namespace kv
