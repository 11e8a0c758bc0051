/*
 * Cuts the search text into words, stems each and keeps a prefix key that every form must begin
 * with; Find locates the first word's key with a folded Horspool search, checks that it starts a
 * word with the right stem, then walks the following words, separated by non-word bytes, comparing
 * their stems in order.
 */
#include "WordFormFinder.h"

#include <algorithm>

#include "WordBytes.h"

namespace kv {

TWordFormFinder::TWordFormFinder(std::string_view text) {
  const TWordBytes& bytes = TWordBytes::Get();
  for (std::size_t at = 0; at < text.size();) {
    if (!bytes.Word(text[at])) {
      ++at;
      continue;
    }
    const std::size_t end = bytes.WordEnd(text, at);
    TQueryWord word;
    word.Stem = FStemmer.Stem(WordFold().Apply(text.substr(at, end - at)));
    // SharedPrefix keeps the whole stem of a Cyrillic word and all but two bytes otherwise (one
    // byte for a stem of one or two), so an English stem "connect" gives the key "conne".
    word.Key = word.Stem.substr(0, TWordStemmer::SharedPrefix(word.Stem));
    FWords.push_back(std::move(word));
    at = end;
  }
  if (!FWords.empty()) FFirst.emplace(FWords.front().Key, WordFold());
}

const std::string& TWordFormFinder::LongestKey() const {
  static const std::string none;
  if (FWords.empty()) return none;
  return std::max_element(FWords.begin(), FWords.end(), [](const TQueryWord& a, const TQueryWord& b) {
           return a.Key.size() < b.Key.size();
         })->Key;
}

bool TWordFormFinder::HasStem(std::string_view word, std::size_t index) {
  const TQueryWord& query = FWords[index];
  // Words shorter than the key or longer than the stem plus kMaxCut are rejected without stemming.
  if (word.size() < query.Key.size() || word.size() > query.Stem.size() + TWordStemmer::kMaxCut) return false;
  const TFold& fold = WordFold();
  FFolded.resize(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) FFolded[i] = static_cast<char>(fold(word[i]));
  // Only a word that begins with the key can have the stem: the others are
  // not worth stemming.
  if (FFolded.compare(0, query.Key.size(), query.Key) != 0) return false;
  return FStemmer.Stem(FFolded) == query.Stem;
}

TTextMatch TWordFormFinder::Find(std::string_view text, std::size_t from) {
  if (!FFirst) return {};
  const TWordBytes& bytes = TWordBytes::Get();
  for (std::size_t candidate = FFirst->Find(text, from); candidate != std::string_view::npos;) {
    const std::size_t wordEnd = bytes.WordEnd(text, candidate);
    // The key inside a word is no word's beginning.
    const bool wordStart = candidate == 0 || !bytes.Word(text[candidate - 1]);
    bool whole = wordStart && HasStem(text.substr(candidate, wordEnd - candidate), 0);
    std::size_t end = wordEnd;
    for (std::size_t i = 1; whole && i < FWords.size(); ++i) {
      std::size_t next = end;
      while (next < text.size() && !bytes.Word(text[next])) ++next;
      end = bytes.WordEnd(text, next);
      whole = end > next && HasStem(text.substr(next, end - next), i);
    }
    if (whole) return {candidate, end - candidate};
    // A miss resumes at the end of the word the candidate stood in, so a word is not tried twice.
    candidate = FFirst->Find(text, wordEnd);
  }
  return {};
}

}  // namespace kv
