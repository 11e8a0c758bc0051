/*
 * Maps course paths to native files and keeps them inside the course folder and the allowed
 * folders. NativePathOf rewrites the path. LookUpDiskFile normalizes it and checks it by name
 * against Roots before touching the disk. It then resolves each component without regard to case
 * and checks the canonical path against the roots' real paths. AllowFolder adds to the
 * process-wide list that Roots reads, so a folder must be allowed before lookups that need it.
 */
#include "DiskFile.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Cp1251.h"
#include "uUtils.h"

namespace fs = std::filesystem;

namespace kv {
namespace {

bool IsRegular(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Absolute, without "." and ".." and without a trailing separator.
fs::path Normal(const fs::path& path) {
  std::error_code error;
  fs::path result = fs::absolute(path, error);
  // If absolute fails, the path is normalized as given. lexically_normal drops "." and resolves
  // ".." by name alone, without looking at links.
  result = (error ? path : result).lexically_normal();
  // A trailing separator leaves an empty last component, so "/a/b/" becomes "/a/b"; a bare root
  // such as "/" has no relative path and stays as it is.
  if (result.has_relative_path() && result.filename().empty()) result = result.parent_path();
  return result;
}

// Whether `path` is `folder` or lies below it; both are Normal.
bool Below(const fs::path& path, const fs::path& folder) {
  auto at = path.begin();
  for (const fs::path& part : folder) {
    // Whole components are compared, so "/course2/x" is not below "/course", even though it begins
    // with the same characters.
    if (at == path.end() || *at != part) return false;
    ++at;
  }
  return true;
}

std::vector<fs::path>& AllowedFolders() {
  static std::vector<fs::path> folders;
  return folders;
}

// The course folder first, then the folders the player allowed.
std::vector<fs::path> Roots() {
  std::vector<fs::path> roots{Normal(NativeProgramFolder())};
  roots.insert(roots.end(), AllowedFolders().begin(), AllowedFolders().end());
  return roots;
}

bool LexicallyInside(const fs::path& path, const std::vector<fs::path>& roots) {
  return std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) { return Below(path, root); });
}

// A file's real path, every link followed, against the roots' real paths:
// the course folder may itself be reached through a link, a file in it may
// not lead elsewhere.
bool ReallyInside(const fs::path& real, const std::vector<fs::path>& roots) {
  return std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) {
    std::error_code rootError;
    const fs::path realRoot = fs::weakly_canonical(root, rootError);
    // A root whose real path cannot be found accepts nothing.
    return !rootError && Below(real, Normal(realRoot));
  });
}

// The entry of `folder` whose name equals `name` without regard to case.
std::optional<fs::path> FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
  bool exact = false;
  const std::string wanted = Utf8ToCp1251(name, &exact);
  // A name with a character Windows-1251 lacks cannot be matched by case folding, so only its
  // exact spelling finds it.
  if (!exact) return std::nullopt;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = Utf8ToCp1251(it->path().filename().string(), &exact);
    // Entries whose names do not convert exactly are skipped. The first match in directory order
    // wins, and the library leaves that order unspecified when two names differ only in case.
    if (exact && SameText(entry, wanted)) return it->path();
  }
  return std::nullopt;
}

// The regular file at an absolute, normal path, each name matched without regard to case.
std::optional<fs::path> FindIgnoringCase(const fs::path& wanted) {
  // An exact hit needs no scanning.
  if (IsRegular(wanted)) return wanted;
  fs::path found = wanted.root_path();
  std::error_code error;
  for (const fs::path& part : wanted.relative_path()) {
    fs::path next = found / part;
    // A component that exists as spelled is kept; only a missing one is searched for by case, so
    // each level is scanned at most once.
    if (!fs::exists(next, error)) {
      auto match = FindEntryIgnoringCase(found, part.string());
      if (!match) return std::nullopt;
      next = found / match->filename();
    }
    found = std::move(next);
  }
  if (!IsRegular(found)) return std::nullopt;
  return found;
}

}  // namespace

std::string NativePathOf(const std::string& coursePath) {
  const std::string folder = ProgramFolder();
  std::string native;
  std::string rest = coursePath;
  // Only a path that starts with the exact bytes of ProgramFolder() gets the native folder's
  // spelling; any other path is converted as it stands.
  if (rest.compare(0, folder.size(), folder) == 0) {
    native = NativeProgramFolder();
    rest.erase(0, folder.size());
  }
  // Separators are swapped before the conversion, which leaves ASCII bytes as they are:
  // "img\a.png" becomes "img/a.png".
  for (char& c : rest)
    if (c == '\\') c = '/';
  return native + Cp1251ToUtf8(rest);
}

void AllowFolder(const std::string& coursePath) {
  const fs::path folder = Normal(NativePathOf(coursePath));
  std::vector<fs::path>& folders = AllowedFolders();
  // A folder already in the list is not added twice.
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

TDiskFile LookUpDiskFile(const std::string& coursePath) {
  if (coursePath.empty()) return {};
  const fs::path wanted = Normal(NativePathOf(coursePath));
  const std::vector<fs::path> roots = Roots();
  // The name is checked first, so a path outside the roots is Outside whether or not anything
  // exists there, and the disk is never searched for it.
  if (!LexicallyInside(wanted, roots)) return {TDiskPlace::Outside, wanted.string()};
  const std::optional<fs::path> found = FindIgnoringCase(wanted);
  if (!found) return {};
  std::error_code error;
  const fs::path real = fs::canonical(*found, error);
  if (error) return {};
  // The found path is returned, not the canonical one, keeping the spelling on the disk; the
  // canonical path is reported only when it leads out.
  if (!ReallyInside(real, roots)) return {TDiskPlace::Outside, real.string()};
  return {TDiskPlace::Found, found->string()};
}

std::optional<std::string> FindDiskFile(const std::string& coursePath) {
  TDiskFile file = LookUpDiskFile(coursePath);
  if (file.Place != TDiskPlace::Found) return std::nullopt;
  return std::move(file.Native);
}

bool DiskFileExists(const std::string& coursePath) { return FindDiskFile(coursePath).has_value(); }

bool FileInsideFolder(const std::string& nativePath, const std::string& nativeFolder) {
  if (nativePath.empty() || nativeFolder.empty()) return false;
  const std::vector<fs::path> roots{Normal(nativeFolder)};
  const fs::path wanted = Normal(nativePath);
  // IsRegular follows links, then canonical resolves them and the real path is checked again.
  // These are the same two checks LookUpDiskFile makes, without the case-insensitive search.
  if (!LexicallyInside(wanted, roots) || !IsRegular(wanted)) return false;
  std::error_code error;
  const fs::path real = fs::canonical(wanted, error);
  return !error && ReallyInside(real, roots);
}

}  // namespace kv
