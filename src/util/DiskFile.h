// Course paths on this file system. Courses were written on Windows: they use
// '\' and do not care about letter case, while the disk uses '/', UTF-8 names
// and exact case. These functions are the one place where the two meet, and
// where a course is kept in its folder: a course file is a file inside the
// course folder (or a folder the player allowed), by its name and by its real
// path, so neither ".." nor a symbolic link leads a course out of it.
#pragma once

#include <optional>
#include <string>

namespace kv {

// The path of this file system for a course path (Windows-1251, '\' or '/').
// A path below the program's folder keeps that folder's exact native spelling.
std::string NativePathOf(const std::string& coursePath);

// Lets course paths name files below `coursePath`, a folder outside the
// course that the player keeps files of its own in (the pupil's journal).
void AllowFolder(const std::string& coursePath);

enum class TDiskPlace { Found, Missing, Outside };

struct TDiskFile {
  TDiskPlace Place = TDiskPlace::Missing;
  // Found: the native path of the file. Outside: where the course path
  // leads, absolute, without "." or "..", links followed (for messages).
  std::string Native;
};

// The regular file that a course path names, found without regard to letter
// case. A name outside the course folder and the allowed folders is Outside,
// whether or not a file is there; so is a file whose real path, its links
// followed, leads out of them.
TDiskFile LookUpDiskFile(const std::string& coursePath);

// The native path of the file when LookUpDiskFile finds it; none otherwise.
std::optional<std::string> FindDiskFile(const std::string& coursePath);

bool DiskFileExists(const std::string& coursePath);

// Whether the regular file at a native path lies inside a native folder, by
// its name and by its real path (links followed), for code that is handed a
// course folder of its own instead of the program's.
bool FileInsideFolder(const std::string& nativePath, const std::string& nativeFolder);

}  // namespace kv
