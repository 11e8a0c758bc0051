// The input is a skin file. Whatever it holds, the sheet that comes out names
// only the pictures the course gave it, each asked for by a path inside the
// course, and reads back as a sound sheet that names nothing else.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "interpreter/SkinSheet.h"
#include "util/uUtils.h"

namespace {

bool InsideCourse(const std::string& path) {
  if (path.empty() || kv::IsFullPath(path) || kv::IsPathDelimiter(path[0]) || path.find(':') != std::string::npos)
    return false;
  std::string rest = path;
  while (!rest.empty()) {
    std::string part = kv::SplitFirst(rest, "\\");
    if (part == ".." || part == "." || part.find('/') != std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::set<std::string> given;
  const kv::TSkinSheet sheet =
      kv::PrepareSkinSheet(input, "skins\\a.qss", [&](const std::string& path) -> kv::TSkinPicture {
        if (!InsideCourse(path)) std::abort();
        if (path.size() % 2 != 0) return {{}, "missing"};
        const std::string copy = "/run/" + std::to_string(given.size()) + ".png";
        given.insert(copy);
        return {copy, {}};
      });
  if (sheet.Fault.empty() == sheet.Sheet.empty()) std::abort();
  if (!sheet.Fault.empty()) return 0;
  // Read again, the sheet asks the course for nothing: every url it holds is a copy given above.
  const kv::TSkinSheet again =
      kv::PrepareSkinSheet(sheet.Sheet, "skins\\a.qss", [](const std::string&) -> kv::TSkinPicture { std::abort(); });
  if (!again.Fault.empty() || again.Dropped.size() > given.size()) std::abort();
  for (const kv::TDroppedUrl& url : again.Dropped)
    if (url.Url.empty() || !given.count(url.Url)) std::abort();
  return 0;
}
