/*
 * Parses page numbers and "from-to" spans typed by the user, and lists the pages of a range,
 * optionally only the odd or even ones.
 */
#include "PageRange.h"

#include <algorithm>

#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {

std::optional<int> PageNumberOf(const std::string& text) {
  const std::string trimmed = Trim(text);
  // Only digits: StrToInt would take a sign or hexadecimal as well.
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  try {
    // A digit string that StrToInt rejects with EError gives none. "0" passes here and is left for
    // the caller to clamp.
    return StrToInt(trimmed);
  } catch (const EError&) {
    return std::nullopt;
  }
}

std::optional<TPageSpan> PageSpanOf(const std::string& text) {
  // The text is split at the first dash: "3-7" gives 3..7 and "7-3" gives 7..3. "-5" has an empty
  // first part and gives none.
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::optional<int> from = PageNumberOf(text.substr(0, dash));
  const std::optional<int> to = PageNumberOf(text.substr(dash + 1));
  if (!from || !to) return std::nullopt;
  return TPageSpan{*from, *to};
}

std::vector<int> ChosenPages(TPageSet set, int count, int from, int to) {
  std::vector<int> pages;
  if (from > to) return pages;
  for (int page = std::max(from, 1); page <= std::min(to, count); ++page) {
    // Odd with 5 pages and range 1..10 gives 1, 3, 5; any other set keeps every page.
    if (set == TPageSet::Odd && page % 2 == 0) continue;
    if (set == TPageSet::Even && page % 2 == 1) continue;
    pages.push_back(page);
  }
  return pages;
}

}  // namespace kv
