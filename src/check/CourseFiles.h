// The files of the course being checked, found as the player finds them: a
// member of the pack first, then a file beside it. Names are course paths,
// from the course folder, with '\' or '/' between folders.
#pragma once

#include <string>
#include <vector>

namespace kv {

class TCourseFiles {
 public:
  // Opens the course in `folder` (a native path): its pack, if it has one,
  // becomes the pack the player's readers read through. A pack that cannot
  // be opened is said in `fault` (Windows-1251), and the files beside it are
  // still read.
  explicit TCourseFiles(const std::string& folder);
  ~TCourseFiles();
  TCourseFiles(const TCourseFiles&) = delete;
  TCourseFiles& operator=(const TCourseFiles&) = delete;

  const std::string& PackFault() const { return FPackFault; }

  // Whether the player would find `coursePath`.
  bool Exists(const std::string& coursePath) const;
  // Reads `coursePath` as the player would; false when it would find none.
  bool Read(const std::string& coursePath, std::string& bytes) const;
  // Every course path there is: the pack's members, then the files beside
  // it that no member hides, each once.
  const std::vector<std::string>& All() const { return FAll; }
  // A file the course has whose name differs from `coursePath` only in
  // letter case or in its separators ('\' and '/', '_', '-', ' '); empty
  // when there is none.
  std::string Suggest(const std::string& coursePath) const;
  // "нет файла NAME", with "; может быть, OTHER?" when Suggest finds one (Windows-1251).
  std::string MissingText(const std::string& coursePath) const;

 private:
  std::string FPackFault;
  std::vector<std::string> FAll;
};

}  // namespace kv
