// The plain search: the search text as a substring of a text, letter case
// ignored, where a space of the search text stands for any run of white space
// (line breaks included, as a browser shows them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FoldedFinder.h"
#include "TextMatch.h"

namespace kv {

class TPhraseFinder {
 public:
  // `phrase`: lower-cased, trimmed, single spaces between its pieces.
  explicit TPhraseFinder(std::string_view phrase);

  TTextMatch Find(std::string_view text, std::size_t from = 0) const;

  // The longest piece without a space: every match holds it.
  const std::string& LongestPiece() const;

 private:
  std::vector<std::string> FPieces;  // the phrase split at its spaces
  TFoldedFinder FFirst;
};

}  // namespace kv
