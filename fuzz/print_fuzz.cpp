// The input is a label template and a page range as a course's print
// preview or a script gives them: the template filled with numbers, the
// range read and the pages it chooses from a document.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "print/LabelTemplate.h"
#include "print/PageRange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string templ = kv::fuzz::InputPart(input, 0);
  const std::string range = kv::fuzz::InputPart(input, 1);
  kv::FormatLabel(templ, {3LL, 12.5, -7LL, 1e300});
  kv::PageNumberOf(range);
  const int count = static_cast<int>(size % 600);
  if (const auto span = kv::PageSpanOf(range)) {
    for (const kv::TPageSet set : {kv::TPageSet::All, kv::TPageSet::Odd, kv::TPageSet::Even}) {
      const auto pages = kv::ChosenPages(set, count, span->From, span->To);
      // Every page chosen is a page of the document, once, in order.
      for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] < 1 || pages[i] > count || (i > 0 && pages[i] <= pages[i - 1])) std::abort();
    }
  }
  return 0;
}
