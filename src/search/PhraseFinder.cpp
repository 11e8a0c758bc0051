/*
 * Finds the phrase by locating its first piece with a folded Horspool search, then requiring each
 * later piece after a run of HTML white space; on a miss it retries at the next occurrence of the
 * first piece.
 */
#include "PhraseFinder.h"

#include <algorithm>

#include "util/AsciiText.h"

namespace kv {

namespace {

std::vector<std::string> Pieces(std::string_view phrase) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Empty pieces from leading, trailing or doubled spaces are dropped: "ab  c" gives "ab" and "c".
  while (start <= phrase.size()) {
    const std::size_t space = std::min(phrase.find(' ', start), phrase.size());
    if (space > start) pieces.emplace_back(phrase.substr(start, space - start));
    start = space + 1;
  }
  return pieces;
}

}  // namespace

// With no pieces the first finder's pattern is empty, so Find returns no match before
// FPieces.front() is ever reached.
TPhraseFinder::TPhraseFinder(std::string_view phrase)
    : FPieces(Pieces(phrase)), FFirst(FPieces.empty() ? std::string_view() : FPieces.front(), LowerFold()) {}

const std::string& TPhraseFinder::LongestPiece() const {
  static const std::string none;
  if (FPieces.empty()) return none;
  return *std::max_element(FPieces.begin(), FPieces.end(),
                           [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

TTextMatch TPhraseFinder::Find(std::string_view text, std::size_t from) const {
  const TFold& fold = LowerFold();
  for (std::size_t start = FFirst.Find(text, from); start != std::string_view::npos;
       start = FFirst.Find(text, start + 1)) {
    std::size_t at = start + FPieces.front().size();
    bool whole = true;
    for (std::size_t i = 1; whole && i < FPieces.size(); ++i) {
      const std::size_t spaces = at;
      while (at < text.size() && IsHtmlSpace(text[at])) ++at;
      const std::string& piece = FPieces[i];
      // The piece needs at least one white-space byte before it and enough text left to fit in.
      whole = at > spaces && text.size() - at >= piece.size();
      for (std::size_t k = 0; whole && k < piece.size(); ++k) whole = static_cast<char>(fold(text[at + k])) == piece[k];
      at += piece.size();
    }
    if (whole) return {start, at - start};
  }
  return {};
}

}  // namespace kv
