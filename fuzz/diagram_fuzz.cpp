// The input is a diagram's data file (before the first NUL) and the sizes of
// its bars (the bytes after it). Every bar keeps a finite value no larger than
// the largest, shows a value text that reads as its value, and lies within
// the bar area, however absurd the sizes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "controls/DiagramData.h"
#include "util/TextLines.h"

namespace {

// Four sizes from the bytes given, any int a size can be.
void Sizes(const std::string& bytes, int (&sizes)[4]) {
  const int defaults[4] = {300, 20, 2, 2};
  for (int i = 0; i < 4; ++i) {
    sizes[i] = defaults[i];
    if (bytes.size() >= std::size_t(i + 1) * 4) std::memcpy(&sizes[i], bytes.data() + i * 4, 4);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const kv::TDiagramData diagram = kv::ReadDiagramLines(kv::SplitLines(kv::fuzz::InputPart(input, 0)));
  if (diagram.Entries.size() > kv::kMaxDiagramBars) std::abort();
  if (!std::isfinite(diagram.Largest) || diagram.Largest < 0) std::abort();
  int sizes[4];
  Sizes(input.size() > kv::fuzz::InputPart(input, 0).size() ? input.substr(kv::fuzz::InputPart(input, 0).size() + 1)
                                                            : std::string(),
        sizes);
  for (const kv::TDiagramEntry& entry : diagram.Entries) {
    if (!std::isfinite(entry.Value) || entry.Value > diagram.Largest) std::abort();
    const auto shown = kv::ParseDiagramValue(entry.ValueText);
    if (!shown || *shown != entry.Value) std::abort();
    const kv::TBarLayout layout = kv::LayoutBar(sizes[0], sizes[1], sizes[2], sizes[3], diagram.Largest, entry.Value);
    if (layout.Bar.Right < layout.Bar.Left) std::abort();
    if (entry.Value <= 0 && !layout.Bar.Empty()) std::abort();
    // The largest value fills the bar area and no bar passes it.
    const long long area = static_cast<long long>(sizes[0]) - 2LL * std::clamp(sizes[2], -(1 << 24), 1 << 24);
    if (sizes[0] >= 0 && sizes[0] <= (1 << 24) && layout.Bar.Right > std::max<long long>(layout.Bar.Left, area)) std::abort();
    if (entry.Value == diagram.Largest && entry.Value > 0 && sizes[0] == 300 && sizes[2] == 2 && layout.Bar.Right != 296)
      std::abort();
  }
  return 0;
}
