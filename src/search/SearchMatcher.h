// What the pupil typed, and whether a text holds it: as a substring without
// regard to letter case, or, with word forms on, as the same words in any of
// their forms. Texts and the typed text are Windows-1251.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "PageFilter.h"
#include "PhraseFinder.h"
#include "TextMatch.h"

namespace kv {

class TWordFormFinder;

class TSearchMatcher {
 public:
  // `wordForms`: compare word stems; a typed text without letters or digits
  // is then searched as a substring all the same.
  TSearchMatcher(std::string_view typed, bool wordForms);
  ~TSearchMatcher();
  TSearchMatcher(const TSearchMatcher&) = delete;
  TSearchMatcher& operator=(const TSearchMatcher&) = delete;

  // The typed text trimmed, lower-cased, each run of white space in it one space.
  const std::string& SearchText() const { return FSearchText; }
  // Nothing to search for: nothing matches.
  bool Empty() const { return FSearchText.empty(); }
  // Whether word stems are compared (word forms asked for, and words typed).
  bool ComparesWordForms() const { return FWordForms != nullptr; }

  // Whether a run of a page's text (trimmed, references decoded) holds the
  // search text. White space in the run, line breaks included, counts as one
  // space, as a browser shows it.
  bool Matches(std::string_view run);

  // The next occurrence at or after `from` in a page's plain text.
  TTextMatch FindIn(std::string_view text, std::size_t from = 0);

  // False when no run of text of the page (its HTML source) can match, so
  // that it need not be tokenized.
  bool MayOccurIn(std::string_view page);

 private:
  std::string FSearchText;
  std::unique_ptr<TWordFormFinder> FWordForms;
  std::optional<TPhraseFinder> FPhrase;
  std::optional<TPageFilter> FFilter;
};

}  // namespace kv
