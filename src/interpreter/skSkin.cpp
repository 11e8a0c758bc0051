#include "skSkin.h"

#include "util/AsciiText.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Folders do not tell two skin files apart: "Skins\Main.theme" and "main.theme" are one.
std::string FileNamePart(const std::string& path) { return LowerAscii(path.substr(ExtractFilePath(path).size())); }

}  // namespace

bool TSkSkin::AddSkin(const std::string& path) {
  if (path.empty() || FindLink(path)) return false;
  FRecords.push_back({FileNamePart(path), FLoader(path)});
  return true;
}

const TThemeLink* TSkSkin::FindLink(const std::string& path) const {
  const std::string name = FileNamePart(path);
  for (const AExEngine& record : FRecords)
    if (record.Name == name) return &record.Link;
  return nullptr;
}

}  // namespace kv
