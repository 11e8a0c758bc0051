/*
 * Keeps one process-wide open pack and reads course files into caller-owned TPack buffers, either
 * as members of that pack or as disk files inside the course folder. OpenPack reads the 15-byte
 * header and the directory into the shared TDatPack. The directory runs from the header's offset
 * to the end of the file. ClosePack resets that state. ReadCourseFile is behind LoadPackFile,
 * ReadPackFile and the TPack constructor. It looks a name up as a member first, then on disk, and
 * checks each against ReadBound before any bytes are allocated. ReadPackDirectory parses any pack
 * file's header and directory through the same code, without touching the open pack.
 */
#include "gPack.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "util/Cp1251.h"
#include "util/DiskFile.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// The header is a three-byte signature, with the little-endian directory offset in bytes 7 to 14.
// Bytes 3 to 6 are not read here.
constexpr std::size_t kHeaderSize = 15;

// The one open pack.
struct TDatPack {
  // Kept in full as the header stores it, but only its low 32 bits are used as the directory's
  // start.
  std::uint64_t DirOffset = 0;
  // Non-null exactly while a pack is open. PackIsOpen tests it, and ReadMember seeks and reads in
  // it.
  std::FILE* FileStream = nullptr;
  // Bounds every member read: MemberSize caps declared sizes with it, and ReadMember reads nothing
  // from an offset at or past it.
  std::uint64_t FileSize = 0;
  std::vector<TData> Directory;
  // The course path given to OpenPack, not the native path it resolved to.
  std::string PackPath;
  // ClosePack does not clear this. OpenPack sets it to the program folder, then to the pack path's
  // folder when that path has one.
  std::string PackFolder;
};

// A function-local static, so the pack exists on first use without depending on the order in which
// static objects are initialised.
TDatPack& Pack() {
  static TDatPack pack;
  return pack;
}

// Assembles the bytes little-endian whatever the host's byte order; for example, 01 02 00 00 gives
// 0x0201, which is 513.
std::uint32_t ReadLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t ReadLe64(const unsigned char* p) {
  return static_cast<std::uint64_t>(ReadLe32(p)) | static_cast<std::uint64_t>(ReadLe32(p + 4)) << 32;
}

// False when the seek fails or fewer than count bytes arrive, so a read cut short by the end of
// the file counts as a failure.
bool ReadAt(std::FILE* file, std::uint64_t offset, void* into, std::size_t count) {
  if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(into, 1, count, file) == count;
}

// Entries one after another up to the last byte of the file.
TPackFault ParseDirectory(const unsigned char* p, std::size_t size, std::vector<TData>& entries) {
  // Each entry is a length byte, that many name bytes, a 32-bit size, a 32-bit offset and a flag
  // byte: 10 bytes plus the name. The loop stops only at the exact end of the bytes. Entries
  // parsed before a cut-short one stay in `entries`, and FaultText uses their count to number the
  // broken entry.
  std::size_t at = 0;
  while (at < size) {
    TData entry;
    entry.NameLength = p[at++];
    // After the length byte, the name and its 9 trailing bytes must remain. For example,
    // NameLength 5 needs 14 bytes left, so 13 gives EntryCutShort. This cannot underflow, because
    // `at` is at most `size` after the increment.
    if (size - at < entry.NameLength + 9u) return TPackFault::EntryCutShort;
    entry.Name.assign(reinterpret_cast<const char*>(p + at), entry.NameLength);
    at += entry.NameLength;
    // Stored unsigned but kept as int32, so values from 2^31 up become negative. MemberSize treats
    // a negative size as 0, and ReadMember treats a negative offset as nothing to read.
    entry.Size = static_cast<std::int32_t>(ReadLe32(p + at));
    entry.Offset = static_cast<std::int32_t>(ReadLe32(p + at + 4));
    entry.Scrambled = p[at + 8];
    at += 9;
    entries.push_back(std::move(entry));
  }
  return TPackFault::None;
}

// Works on any open stream and leaves its position wherever the last read left it. On a fault,
// FileSize and DirOffset hold what was learned so far, for FaultText to report.
TPackDirectory ReadDirectoryFrom(std::FILE* file) {
  TPackDirectory result;
  if (fseeko(file, 0, SEEK_END) != 0) {
    result.Fault = TPackFault::Unreadable;
    return result;
  }
  result.FileSize = static_cast<std::uint64_t>(ftello(file));
  // An empty file is no fault: it gives no entries and Fault stays None.
  if (result.FileSize == 0) return result;
  unsigned char header[kHeaderSize];
  if (result.FileSize < kHeaderSize || !ReadAt(file, 0, header, kHeaderSize)) {
    result.Fault = TPackFault::ShortHeader;
    return result;
  }
  if (std::memcmp(header, "KVQ", 3) != 0) {
    result.Fault = TPackFault::BadSignature;
    return result;
  }
  result.DirOffset = ReadLe64(header + 7);
  // The high half of the offset is kept in DirOffset but never positions anything.
  const std::uint64_t start = result.DirOffset & 0xFFFFFFFFu;
  if (start >= result.FileSize) {
    result.Fault = TPackFault::DirectoryOutside;
    return result;
  }
  // Checked before allocating, so a sparse file with a far-off directory never creates the vector
  // below. For example, a 20,000,000-byte file with the directory at byte 1,000 leaves 19,999,000
  // bytes, which exceeds 16,777,216 and gives DirectoryTooLarge.
  if (result.FileSize - start > kMaxDirectoryBytes) {
    result.Fault = TPackFault::DirectoryTooLarge;
    return result;
  }
  std::vector<unsigned char> bytes(result.FileSize - start);
  if (!ReadAt(file, start, bytes.data(), bytes.size())) {
    result.Fault = TPackFault::Unreadable;
    return result;
  }
  result.Fault = ParseDirectory(bytes.data(), bytes.size(), result.Entries);
  return result;
}

// What is wrong with a pack, for the author who made it.
std::string FaultText(const TPackDirectory& directory) {
  const std::string size = std::to_string(directory.FileSize);
  switch (directory.Fault) {
    case TPackFault::None:
      break;
    case TPackFault::Unreadable:
      return Utf8ToCp1251("файл не читается");
    case TPackFault::ShortHeader:
      return Utf8ToCp1251("в файле ") + size + Utf8ToCp1251(" байт, меньше заголовка архива (15 байт)");
    case TPackFault::BadSignature:
      return Utf8ToCp1251("файл начинается не с сигнатуры KVQ");
    case TPackFault::DirectoryOutside:
      return Utf8ToCp1251("каталог архива начинается с байта ") + std::to_string(directory.DirOffset & 0xFFFFFFFFu) +
             Utf8ToCp1251(", а в файле ") + size + Utf8ToCp1251(" байт");
    case TPackFault::EntryCutShort:
      return Utf8ToCp1251("запись ") + std::to_string(directory.Entries.size() + 1) +
             Utf8ToCp1251(" каталога архива обрывается концом файла");
    case TPackFault::DirectoryTooLarge:
      return Utf8ToCp1251("каталог архива занимает ") +
             std::to_string(directory.FileSize - (directory.DirOffset & 0xFFFFFFFFu)) +
             Utf8ToCp1251(" байт, а читается не больше ") + std::to_string(kMaxDirectoryBytes >> 20) +
             Utf8ToCp1251(" МБ");
  }
  return {};
}

enum class TReadResult { Read, Missing, TooLarge };

struct TFileRead {
  TReadResult Result = TReadResult::Read;
  std::uint64_t Size = 0;  // of a file too large
};

// Reads a resolved native path whole into `into`, or refuses it unread when it is larger than
// `bound`. When the size cannot be found or the read comes up short, the result is Missing and
// `into` is emptied, so callers never see partial bytes.
TFileRead ReadDiskFile(const std::string& nativePath, std::uint64_t bound, TPack& into) {
  std::FILE* file = std::fopen(nativePath.c_str(), "rb");
  if (!file) return {TReadResult::Missing};
  bool ok = fseeko(file, 0, SEEK_END) == 0;
  const off_t size = ok ? ftello(file) : -1;
  // A size of 0, or -1 when unknown, skips the bound check. An empty file then reads as zero bytes
  // and succeeds.
  if (size > 0 && static_cast<std::uint64_t>(size) > bound) {
    std::fclose(file);
    return {TReadResult::TooLarge, static_cast<std::uint64_t>(size)};
  }
  ok = size >= 0 && fseeko(file, 0, SEEK_SET) == 0;
  if (ok) {
    char* data = into.Reset(static_cast<std::size_t>(size));
    ok = std::fread(data, 1, into.Size(), file) == into.Size();
  }
  std::fclose(file);
  if (ok) return {};
  into.Reset(0);
  return {TReadResult::Missing};
}

// The bytes ReadMember gives for an entry: its declared size, but never more
// than the pack file holds.
std::uint64_t MemberSize(const TData& entry) {
  // A negative declared size counts as 0. For example, a member declaring 5,000 bytes in a
  // 3,000-byte pack gives 3,000.
  const std::uint64_t declared = entry.Size > 0 ? static_cast<std::uint64_t>(entry.Size) : 0;
  return declared < Pack().FileSize ? declared : Pack().FileSize;
}

TFileRead ReadCourseFile(const std::string& name, TPack& into) {
  // Emptied first, so every failing path leaves `into` empty, and an empty name reads nothing yet
  // reports Read.
  into.Reset(0);
  if (name.empty()) return {};
  const std::uint64_t bound = ReadBound(name);
  const std::string folder = PackFolder();
  // The name is made relative to the pack folder and lower-cased before the member lookup. An
  // oversized member is not read, and its capped size is reported.
  const std::string relative = LowerCase(RelativeToPack(name, folder));
  if (const int index = FindMember(relative); index >= 0) {
    const std::uint64_t size = MemberSize(Pack().Directory[static_cast<std::size_t>(index)]);
    if (size > bound) return {TReadResult::TooLarge, size};
    if (ReadMember(index, into)) return {};
  }
  // Not a member: the disk file, found only inside the course folder. A full
  // path is taken as written first.
  std::optional<std::string> native;
  if (IsFullPath(name)) native = FindDiskFile(name);
  // Otherwise the lower-cased relative name is resolved against the course folder.
  if (!native) native = FindDiskFile(ResolvePath(relative, folder));
  if (!native) return {TReadResult::Missing};
  return ReadDiskFile(*native, bound, into);
}

// Rounds up to whole megabytes: 1 byte gives 1, 1,048,576 gives 1, and 1,048,577 gives 2.
std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20); }

std::string TooLargeMessage(const std::string& name, std::uint64_t size) {
  // Both the file size and its bound are rounded up. For example, a 5,000,000-byte text against
  // the 4 MB text bound reads as 5 and 4.
  return Utf8ToCp1251("Файл слишком велик и не прочитан: ") + DisplayPath(name) + " (" + Megabytes(size) +
         Utf8ToCp1251(" МБ, а допустимо не больше ") + Megabytes(ReadBound(name)) + Utf8ToCp1251(" МБ)");
}

}  // namespace

std::size_t TPack::Read(void* destination, std::size_t count) {
  // Clamps to the bytes left after the position, so a read at the end returns 0 and copies
  // nothing. FPosition never passes FSize, because Seek and Reset keep it within.
  const std::size_t n = count < FSize - FPosition ? count : FSize - FPosition;
  if (n > 0) std::memcpy(destination, FData.get() + FPosition, n);
  FPosition += n;
  return n;
}

char* TPack::Reset(std::size_t size) {
  // Drops the old bytes and rewinds. Size 0 leaves no storage, and Data() returns null. The new
  // buffer is uninitialised, so callers fill or clear all `size` bytes, as ReadMember does.
  FData.reset(size ? new char[size] : nullptr);
  FSize = size;
  FPosition = 0;
  return FData.get();
}

TPack::TPack(const std::string& name) { ReadPackFile(name, *this); }

std::uint64_t ReadBound(const std::string& name) {
  static const std::unordered_map<std::string, std::uint64_t> bounds = {
      {".htm", kMaxPageBytes},    {".html", kMaxPageBytes},   {".css", kMaxPageBytes},
      {".bmp", kMaxPictureBytes}, {".jpg", kMaxPictureBytes}, {".jpeg", kMaxPictureBytes},
      {".gif", kMaxPictureBytes}, {".png", kMaxPictureBytes}, {".ico", kMaxPictureBytes},
      {".swf", kMaxMediaBytes},   {".mp3", kMaxMediaBytes},   {".wav", kMaxMediaBytes},
      {".mid", kMaxMediaBytes},   {".midi", kMaxMediaBytes},  {".ogg", kMaxMediaBytes},
      {".wma", kMaxMediaBytes},   {".avi", kMaxMediaBytes},   {".mpg", kMaxMediaBytes},
      {".mpeg", kMaxMediaBytes},  {".mp4", kMaxMediaBytes},   {".wmv", kMaxMediaBytes},
      {".flv", kMaxMediaBytes}};
  // Any extension not in the table, or no extension at all, gets kMaxTextBytes.
  const auto found = bounds.find(LowerExtension(name));
  return found == bounds.end() ? kMaxTextBytes : found->second;
}

TPackDirectory ReadPackDirectory(const std::string& nativePath) {
  // Opens its own stream, so it can inspect any pack file while another pack stays open.
  std::FILE* file = std::fopen(nativePath.c_str(), "rb");
  if (!file) {
    TPackDirectory result;
    result.Fault = TPackFault::Unreadable;
    return result;
  }
  TPackDirectory result = ReadDirectoryFrom(file);
  std::fclose(file);
  return result;
}

std::string MissingFileMessage(const std::string& name) {
  return Utf8ToCp1251("Не найден файл \r\n") + DisplayPath(name);
}

bool OpenPack(const std::string& path) {
  TDatPack& pack = Pack();
  // Set before the existence check, so even a failed open leaves PackFolder at the program folder.
  pack.PackFolder = ProgramFolder();
  // The pack is the course itself, not a file the course names: it may be a
  // link to a pack kept elsewhere, whose members are then the course's.
  const TDiskFile native = LookUpDiskFile(path);
  std::error_code error;
  // Returns false before ClosePack, so a missing path leaves any pack already open untouched.
  if (native.Place == TDiskPlace::Missing || !std::filesystem::is_regular_file(native.Native, error)) return false;
  ClosePack();
  pack.PackPath = path;
  if (const std::string folder = ExtractFilePath(path); !folder.empty()) pack.PackFolder = folder;
  pack.FileStream = std::fopen(native.Native.c_str(), "rb");
  TPackDirectory directory;
  // A failed fopen takes the same error path, reported as Unreadable.
  directory.Fault = TPackFault::Unreadable;
  if (pack.FileStream) directory = ReadDirectoryFrom(pack.FileStream);
  if (directory.Fault == TPackFault::BadSignature) ShowMessage(Utf8ToCp1251("Неверная сигнатура архива"));
  if (directory.Fault != TPackFault::None) {
    // Closed before throwing, so no half-read pack stays open. The stream may be null here, and
    // ClosePack checks for that.
    ClosePack();
    throw EError(Utf8ToCp1251("Ошибка иницилизации архива\r\n") + DisplayPath(path) + ": " + FaultText(directory));
  }
  // The shared state is filled only after success, so PackDirectory never shows a failing pack's
  // partial entries.
  pack.FileSize = directory.FileSize;
  pack.DirOffset = directory.DirOffset;
  pack.Directory = std::move(directory.Entries);
  return true;
}

void ClosePack() {
  TDatPack& pack = Pack();
  if (pack.FileStream) std::fclose(pack.FileStream);
  pack.FileStream = nullptr;
  pack.FileSize = 0;
  pack.DirOffset = 0;
  pack.Directory.clear();
  // Releases the directory's storage rather than only emptying it.
  pack.Directory.shrink_to_fit();
  // PackFolder is left as it was, so PackFolder() still answers with the last pack's folder.
  pack.PackPath.clear();
}

bool PackIsOpen() { return Pack().FileStream != nullptr; }
std::string PackFolder() { return Pack().PackFolder.empty() ? ProgramFolder() : Pack().PackFolder; }
std::string PackPath() { return Pack().PackPath; }
const std::vector<TData>& PackDirectory() { return Pack().Directory; }
std::uint64_t PackFileSize() { return Pack().FileSize; }
std::uint64_t PackDirOffset() { return Pack().DirOffset; }

int FindMember(const std::string& name) {
  // Searches from the end, so when a name is stored twice the later entry wins. The wanted name is
  // lower-cased, but stored names are compared byte for byte as stored.
  const std::vector<TData>& directory = Pack().Directory;
  if (directory.empty()) return -1;
  const std::string wanted = LowerCase(name);
  for (std::size_t i = directory.size(); i > 0; --i)
    if (directory[i - 1].Name == wanted) return static_cast<int>(i - 1);
  return -1;
}

std::string RelativeToPack(const std::string& path, const std::string& folder) {
  // Empty, relative, or shorter-than-folder paths come back unchanged, and so does any path when
  // the folder is empty.
  if (path.empty() || folder.empty() || !IsFullPath(path) || path.size() < folder.size()) return path;
  // A full path elsewhere names no member: it must not lose its head and match one by chance.
  for (std::size_t i = 0; i < folder.size(); ++i)
    if (path[i] != folder[i] && !(IsPathDelimiter(path[i]) && IsPathDelimiter(folder[i]))) return path;
  // Every folder character matched exactly, with either delimiter matching either, so a path using
  // '/' below a folder written with '\' still loses the folder.
  return DropFolderPrefix(path, folder.size());
}

bool PackFileExists(const std::string& name) {
  // The member lookup runs either way. A full path is tried on disk first, and a relative name is
  // tried as a member first, then beside the program through ProgramPath.
  const bool inPack = FindMember(RelativeToPack(name, PackFolder())) != -1;
  if (IsFullPath(name)) return DiskFileExists(name) || inPack;
  return inPack || DiskFileExists(ProgramPath(name));
}

bool ReadMember(int index, TPack& into) {
  const TDatPack& pack = Pack();
  // Allocates the capped size first, then reads only the part lying inside the pack file. For
  // example, a 100-byte member at offset 950 of a 1,000-byte pack reads 50 bytes and zero-fills
  // the other 50. A negative or out-of-file offset, or a failed seek, reads nothing. Any valid
  // index while a pack is open returns true.
  if (index < 0 || static_cast<std::size_t>(index) >= pack.Directory.size() || !pack.FileStream) return false;
  const TData& entry = pack.Directory[index];
  const auto size = static_cast<std::size_t>(MemberSize(entry));
  char* data = into.Reset(size);
  std::size_t got = 0;
  if (entry.Offset >= 0 && static_cast<std::uint64_t>(entry.Offset) < pack.FileSize) {
    const std::uint64_t available = pack.FileSize - static_cast<std::uint64_t>(entry.Offset);
    const std::size_t wanted = static_cast<std::size_t>(size < available ? size : available);
    if (fseeko(pack.FileStream, entry.Offset, SEEK_SET) == 0) got = std::fread(data, 1, wanted, pack.FileStream);
  }
  if (got < size) std::memset(data + got, 0, size - got);
  // Only the flag value 1 unscrambles; any other value leaves the bytes as read.
  if (entry.Scrambled == 1)
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(data[i] ^ kScrambleKey);
  return true;
}

bool LoadPackFile(const std::string& name, TPack& into) {
  return ReadCourseFile(name, into).Result == TReadResult::Read;
}

bool ReadPackFile(const std::string& name, TPack& into) {
  const TFileRead read = ReadCourseFile(name, into);
  // Missing and TooLarge each get their own message. Read, including an empty name, shows nothing.
  if (read.Result == TReadResult::Missing) ShowMessage(MissingFileMessage(name));
  if (read.Result == TReadResult::TooLarge) ShowMessage(TooLargeMessage(name, read.Size));
  return read.Result == TReadResult::Read;
}

}  // namespace kv
