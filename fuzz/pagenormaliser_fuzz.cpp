// The input is a page: it is cut, normalised and bounded, as the HTML view
// prepares every page. Normalising adds at most about as much as the page has,
// and what it writes stays within the bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "viewers/PageBounds.h"
#include "viewers/PageNormaliser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string cut = kv::CutPage(input);
  const std::string normalised = kv::NormalisePage(cut);
  if (normalised.size() > 3 * cut.size() + (256u << 10)) std::abort();
  const std::string page = kv::BoundPage(normalised);
  if (page.size() > kv::kMaxPageCost + 4096) std::abort();
  return 0;
}
