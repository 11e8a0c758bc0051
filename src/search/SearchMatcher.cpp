#include "SearchMatcher.h"

#include "WordFormFinder.h"
#include "util/AsciiText.h"
#include "util/uUtils.h"

namespace kv {

namespace {

// Trimmed, lower-cased, and one space for each run of white space: the text
// is compared with runs whose white space counts as one space, so two spaces
// typed in a row would never match.
std::string Normalize(std::string_view typed) {
  const std::string trimmed = Trim(std::string(typed));
  std::string out;
  out.reserve(trimmed.size());
  for (char c : trimmed) {
    if (!IsHtmlSpace(c)) {
      out += static_cast<char>(LowerFold()(c));
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

}  // namespace

TSearchMatcher::TSearchMatcher(std::string_view typed, bool wordForms) : FSearchText(Normalize(typed)) {
  if (Empty()) return;
  if (wordForms) {
    auto finder = std::make_unique<TWordFormFinder>(FSearchText);
    if (finder->HasWords()) FWordForms = std::move(finder);
  }
  if (FWordForms) {
    FFilter.emplace(FWordForms->LongestKey(), WordFold());
  } else {
    FPhrase.emplace(FSearchText);
    FFilter.emplace(FPhrase->LongestPiece(), LowerFold());
  }
}

TSearchMatcher::~TSearchMatcher() = default;

bool TSearchMatcher::Matches(std::string_view run) { return FindIn(run).Found(); }

TTextMatch TSearchMatcher::FindIn(std::string_view text, std::size_t from) {
  if (FWordForms) return FWordForms->Find(text, from);
  if (FPhrase) return FPhrase->Find(text, from);
  return {};
}

bool TSearchMatcher::MayOccurIn(std::string_view page) { return FFilter && FFilter->MayHold(page); }

}  // namespace kv
