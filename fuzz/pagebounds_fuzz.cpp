// The input is a page: it is cut, its form controls become placeholders and
// it is bounded, as the HTML view prepares every page. What comes out within
// the bounds is prepared already: preparing it again changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "viewers/HtmlFormScanner.h"
#include "viewers/PageBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string page = kv::BoundPage(kv::ScanHtmlForms(kv::CutPage(input)).Html);
  // A note and the ends closed before it are all a cut may add.
  if (page.size() > kv::kMaxPageCost + 4096) std::abort();
  const bool cut = page.find("слишком велика") != std::string::npos;
  if (!cut && kv::BoundPage(page) != page) std::abort();
  const std::string sheet = kv::BoundStyleSheet(input);
  if (kv::BoundStyleSheet(sheet) != sheet) std::abort();
  return 0;
}
