/*
 * Decides whether a file may be passed to the desktop. Its extension must be on the document list,
 * and its first 16 bytes must not begin with any program opening listed in kProgramMagic.
 */
#include "DesktopDocument.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "uUtils.h"

namespace kv {
namespace {

// Extensions the desktop opens in a viewer, a player or an archive manager.
constexpr std::string_view kDocumentExtensions[] = {
    ".pdf", ".djvu", ".djv", ".xps", ".epub", ".chm", ".txt", ".rtf", ".csv", ".htm", ".html",
    ".doc", ".docx", ".dot", ".odt", ".xls", ".xlsx", ".ods", ".ppt", ".pptx", ".pps", ".ppsx", ".odp",
    ".jpg", ".jpeg", ".png", ".gif", ".bmp", ".tif", ".tiff", ".wmf", ".emf",
    ".mp3", ".wav", ".mid", ".midi", ".ogg", ".wma", ".aac", ".flac", ".m4a",
    ".avi", ".mpg", ".mpeg", ".mp4", ".m4v", ".wmv", ".flv", ".mkv", ".mov", ".webm", ".swf",
    ".zip", ".rar", ".7z", ".odg"};

// The openings of programs: ELF, Windows executables, scripts, desktop launchers.
constexpr std::string_view kProgramMagic[] = {"\x7f" "ELF", "MZ", "#!", "[Desktop Entry]"};

std::string FirstBytes(const std::string& nativePath, std::size_t count) {
  std::ifstream in(nativePath, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

bool IsDesktopDocument(const std::string& nativePath) {
  const std::string ext = LowerExtension(nativePath);
  // The extension test comes first, so a file with any other extension is refused without being
  // opened.
  if (std::find(std::begin(kDocumentExtensions), std::end(kDocumentExtensions), ext) == std::end(kDocumentExtensions)) return false;
  // A file shorter than a magic string cannot match it. The comparison is exact and
  // case-sensitive, so "#!" counts only as the very first two bytes.
  const std::string head = FirstBytes(nativePath, 16);
  return std::none_of(std::begin(kProgramMagic), std::end(kProgramMagic),
                      [&](std::string_view magic) { return std::string_view(head).substr(0, magic.size()) == magic; });
}

}  // namespace kv
