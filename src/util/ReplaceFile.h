// Replacing a file that must never be lost (the pupil's journal): the new
// content goes into a fresh file beside the old one; every write, the flush
// to the disk and the close are checked, and only then is the fresh file
// renamed over the old name. A failure at any step removes the fresh file and
// leaves the old one as it was. The rename replaces a symbolic link standing
// at the name itself: nothing is ever written through a link.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

// 0 when `bytes` stand at `nativePath`, otherwise the errno of the failed step.
int ReplaceFile(const std::string& nativePath, std::string_view bytes);

// A failure's errno said for the user (Windows-1251), e.g. "на диске нет места".
std::string FileErrorText(int error);

// The calls on the fresh file, for tests that make them fail as a full disk
// would. An empty member stands for the system's own call.
struct TFileCalls {
  std::function<long(int fd, const void* data, std::size_t size)> Write;
  std::function<int(int fd)> Sync;
  std::function<int(int fd)> Close;
};
// Installs the calls and returns those they replace.
TFileCalls SetFileCalls(TFileCalls calls);

}  // namespace kv
