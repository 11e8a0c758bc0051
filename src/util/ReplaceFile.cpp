#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251.h"

namespace kv {
namespace {

TFileCalls& Calls() {
  static TFileCalls calls;
  return calls;
}

long WriteSome(int fd, const void* data, std::size_t size) {
  return Calls().Write ? Calls().Write(fd, data, size) : ::write(fd, data, size);
}
int Sync(int fd) { return Calls().Sync ? Calls().Sync(fd) : ::fsync(fd); }
int Close(int fd) { return Calls().Close ? Calls().Close(fd) : ::close(fd); }

// Every byte or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const long wrote = WriteSome(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    // A write that takes nothing makes no progress: the disk is full.
    if (wrote == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is durable once the folder is flushed too; the journal is in
// place already, so a folder that cannot be flushed is no failure to report.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int ReplaceFile(const std::string& nativePath, std::string_view bytes) {
  std::string fresh = nativePath + ".XXXXXX";
  const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fchmod(fd, 0644) == 0 ? 0 : errno;
  if (!error) error = WriteAll(fd, bytes);
  if (!error && Sync(fd) != 0) error = errno;
  // Closed exactly once, whatever failed before.
  if (Close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(fresh.c_str(), nativePath.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(fresh.c_str());
    return error;
  }
  SyncFolder(FolderOf(nativePath));
  return 0;
}

std::string FileErrorText(int error) {
  switch (error) {
    case ENOSPC: return Utf8ToCp1251("на диске нет места");
    case EDQUOT: return Utf8ToCp1251("исчерпана дисковая квота");
    case EACCES:
    case EPERM: return Utf8ToCp1251("нет права на запись");
    case EROFS: return Utf8ToCp1251("диск только для чтения");
    case EIO: return Utf8ToCp1251("ошибка чтения или записи диска");
    case EISDIR: return Utf8ToCp1251("на месте файла стоит папка");
    case ENOENT:
    case ENOTDIR: return Utf8ToCp1251("папки нет");
    default: return Utf8ToCp1251("ошибка системы ") + std::to_string(error);
  }
}

TFileCalls SetFileCalls(TFileCalls calls) {
  TFileCalls old = std::move(Calls());
  Calls() = std::move(calls);
  return old;
}

}  // namespace kv
