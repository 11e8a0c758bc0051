// The input is an item file, read as a contents tree's and as a check-box
// tree's. Every entry hangs below an entry before it, one level deeper than
// its parent, within the nesting and length a tree takes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "controls/TreeItemFile.h"

namespace {

void Check(const kv::TTreeItems& items) {
  if (items.Entries.size() > kv::kMaxTreeItems) std::abort();
  for (std::size_t i = 0; i < items.Entries.size(); ++i) {
    const kv::TTreeEntry& entry = items.Entries[i];
    if (entry.Level < 0 || entry.Level > kv::kMaxTreeDepth) std::abort();
    if (entry.Parent < 0) {
      if (entry.Level != 0) std::abort();
      continue;
    }
    if (static_cast<std::size_t>(entry.Parent) >= i) std::abort();
    if (items.Entries[static_cast<std::size_t>(entry.Parent)].Level + 1 != entry.Level) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(kv::ParseTreeItems(input, kv::TItemFileKind::Contents));
  Check(kv::ParseTreeItems(input, kv::TItemFileKind::CheckBoxes));
  return 0;
}
