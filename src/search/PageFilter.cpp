#include "PageFilter.h"

#include <cstring>

#include "LegHtmlParser.h"

namespace kv {

TPageFilter::TPageFilter(std::string_view key, const TFold& fold) : FKey(key, fold) {
  for (std::size_t b = 0; b < 256; ++b)
    FKeyBytes[b] = FKey.Pattern().find(static_cast<char>(fold.Map[b])) != std::string::npos;
}

bool TPageFilter::MayHold(std::string_view page) const {
  if (FKey.Pattern().empty()) return true;
  return FKey.Find(page) != std::string_view::npos || ReferenceMayHold(page);
}

// A reference decodes only as "&" name ";" inside one token, so each "&" with
// the first ";" after it (and no "&" between) is looked at as the tokenizer
// would decode it; a token ending earlier decodes less, never more.
bool TPageFilter::ReferenceMayHold(std::string_view page) const {
  const char* const begin = page.data();
  const char* const end = begin + page.size();
  for (const char* amp = static_cast<const char*>(std::memchr(begin, '&', page.size())); amp;) {
    const char* close = amp + 1;
    while (close < end && *close != ';' && *close != '&') ++close;
    if (close == end) return false;
    if (*close == ';') {
      const std::string_view reference(amp, static_cast<std::size_t>(close - amp + 1));
      const std::string decoded = DecodeLegEntities(reference);
      // A reference that vanished would join the bytes around it.
      if (decoded.empty()) return true;
      if (decoded != reference)
        for (char c : decoded)
          if (FKeyBytes[static_cast<unsigned char>(c)]) return true;
    }
    amp = static_cast<const char*>(std::memchr(close, '&', static_cast<std::size_t>(end - close)));
  }
  return false;
}

}  // namespace kv
