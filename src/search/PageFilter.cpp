#include "PageFilter.h"

#include <cstring>

#include "hpReg.h"

namespace kv {

TPageFilter::TPageFilter(std::string_view key, const TFold& fold) : FKey(key, fold) {
  for (std::size_t b = 0; b < 256; ++b)
    FKeyBytes[b] = FKey.Pattern().find(static_cast<char>(fold.Map[b])) != std::string::npos;
}

bool TPageFilter::MayHold(std::string_view page) {
  if (FKey.Pattern().empty()) return true;
  return FKey.Find(page) != std::string_view::npos || ReferenceMayHold(page);
}

// A reference decodes only as "&" name ";" inside one token, so each "&" with
// the first ";" after it (and no "&" between) is looked at as the tokenizer
// would decode it; a token ending earlier decodes less, never more.
bool TPageFilter::ReferenceMayHold(std::string_view page) {
  // An empty page (one that could not be read) has no data to look at.
  if (page.empty()) return false;
  const char* const begin = page.data();
  const char* const end = begin + page.size();
  for (const char* amp = static_cast<const char*>(std::memchr(begin, '&', page.size())); amp;) {
    const char* close = amp + 1;
    while (close < end && *close != ';' && *close != '&') ++close;
    if (close == end) return false;
    if (*close == ';' && DecodesToKey({amp, static_cast<std::size_t>(close - amp + 1)})) return true;
    amp = static_cast<const char*>(std::memchr(close, '&', static_cast<std::size_t>(end - close)));
  }
  return false;
}

bool TPageFilter::DecodesToKey(std::string_view reference) {
  constexpr std::size_t kMaxVerdicts = 64;
  for (const TVerdict& verdict : FVerdicts)
    if (verdict.Reference == reference) return verdict.Decodes;
  const std::string decoded = DecodeLegEntities(reference);
  // A reference that vanished would join the bytes around it.
  bool decodes = decoded.empty();
  if (decoded != reference)
    for (char c : decoded) decodes = decodes || FKeyBytes[static_cast<unsigned char>(c)];
  if (FVerdicts.size() < kMaxVerdicts) FVerdicts.push_back({std::string(reference), decodes});
  return decodes;
}

}  // namespace kv
