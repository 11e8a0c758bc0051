/*
 * Lists the course's files as the player would find them and answers lookups against that list.
 * The constructor points the program folder at the course and opens its pack, so Exists and Read
 * go through the same pack reader the player uses until the destructor closes it. FAll holds the
 * pack members first, then the loose files, each once. Names count as one when they differ only in
 * letter case or in '/' versus '\'. Suggest and MissingText scan FAll with a looser key that also
 * drops separators, to name a file the author may have meant.
 */
#include "CourseFiles.h"

#include <filesystem>
#include <set>

#include "pack/gPack.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A name as a careless author might type it again: letters in one case,
// word and folder separators dropped.
std::string Loose(const std::string& coursePath) {
  std::string out;
  for (const char c : LowerCase(coursePath))
    if (c != '\\' && c != '/' && c != '_' && c != '-' && c != ' ') out += c;
  return out;
}

// The key for the seen set: "Pics/A.gif" and "pics\a.gif" both become "pics\a.gif", so a loose
// file that a pack member already covers is not listed again.
std::string Unified(const std::string& coursePath) {
  std::string out = LowerCase(coursePath);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

}  // namespace

TCourseFiles::TCourseFiles(const std::string& folder) {
  // Appends '/' so ProgramPath and fs::relative treat the argument as a folder; an empty folder is
  // left empty.
  const std::string native = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  SetProgramFolder(native);
  try {
    OpenPack(ProgramPath("interface.dat"));
  } catch (const std::exception& error) {
    // The pack fault is kept rather than rethrown, so the loose files below are still listed and
    // checked.
    FPackFault = error.what();
  }
  std::set<std::string> seen;
  for (const TData& member : PackDirectory())
    if (seen.insert(Unified(member.Name)).second) FAll.push_back(member.Name);
  std::error_code error;
  // The error_code overloads end the walk at the first failure instead of throwing, and folders
  // that cannot be opened are skipped.
  for (fs::recursive_directory_iterator it(native, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string name = fs::relative(it->path(), native, error).generic_string();
    for (char& c : name)
      if (c == '/') c = '\\';
    // The pack itself is no course path.
    if (Unified(name) == "interface.dat") continue;
    if (seen.insert(Unified(name)).second) FAll.push_back(name);
  }
}

TCourseFiles::~TCourseFiles() { ClosePack(); }

bool TCourseFiles::Exists(const std::string& coursePath) const {
  return !coursePath.empty() && PackFileExists(ProgramPath(coursePath));
}

bool TCourseFiles::Read(const std::string& coursePath, std::string& bytes) const {
  TPack pack;
  if (coursePath.empty() || !LoadPackFile(ProgramPath(coursePath), pack)) return false;
  bytes.assign(pack.View());
  return true;
}

// Returns the first loose match in FAll's order, so a pack member wins over a loose file. For
// example, "Pics/My-Page.htm" and "pics\mypage.htm" both become "picsmypage.htm".
std::string TCourseFiles::Suggest(const std::string& coursePath) const {
  const std::string wanted = Loose(coursePath);
  for (const std::string& name : FAll)
    if (Loose(name) == wanted) return name;
  return {};
}

std::string TCourseFiles::MissingText(const std::string& coursePath) const {
  std::string text = Utf8ToCp1251("нет файла ") + coursePath;
  const std::string other = Suggest(coursePath);
  if (!other.empty()) text += Utf8ToCp1251("; может быть, ") + other + "?";
  return text;
}

}  // namespace kv
