// The search by word forms: the words of the search text, each compared by
// its stem, as consecutive words of a text (anything but letters and digits
// between them), so that "вода" finds "воды", "водой" and "воде".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FoldedFinder.h"
#include "TextMatch.h"
#include "WordStemmer.h"

namespace kv {

class TWordFormFinder {
 public:
  // The words are taken from `text`; it may have none.
  explicit TWordFormFinder(std::string_view text);

  bool HasWords() const { return !FWords.empty(); }

  // From the start of the first word to the end of the last.
  TTextMatch Find(std::string_view text, std::size_t from = 0);

  // The longest of the prefixes (folded by WordFold) that a word must begin
  // with to have a query word's stem: every match holds it.
  const std::string& LongestKey() const;

 private:
  struct TQueryWord {
    std::string Stem;
    std::string Key;  // the prefix every word of that stem begins with
  };

  // Whether `word` of the text has the stem of query word `index`.
  bool HasStem(std::string_view word, std::size_t index);

  TWordStemmer FStemmer;
  std::vector<TQueryWord> FWords;
  std::optional<TFoldedFinder> FFirst;
  std::string FFolded;  // the word being compared, folded
};

}  // namespace kv
