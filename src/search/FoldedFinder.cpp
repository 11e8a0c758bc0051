/*
 * Builds each byte folding once on first use and runs Horspool's search over folded bytes: the
 * pattern is folded once, the text byte by byte as it is compared, never copied.
 */
#include "FoldedFinder.h"

#include "util/Cp1251.h"

namespace kv {

namespace {

TFold MakeLowerFold() {
  TFold fold;
  for (int i = 0; i < 256; ++i) fold.Map[static_cast<std::size_t>(i)] = LowerChar(static_cast<unsigned char>(i));
  return fold;
}

TFold MakeWordFold() {
  TFold fold = MakeLowerFold();
  // Any byte whose lower case is ё is then sent to е instead.
  const auto yo = static_cast<unsigned char>(UnicodeToCp1251(U'ё'));
  const auto ye = static_cast<unsigned char>(UnicodeToCp1251(U'е'));
  for (auto& to : fold.Map)
    if (to == yo) to = ye;
  return fold;
}

}  // namespace

std::string TFold::Apply(std::string_view text) const {
  std::string out(text);
  for (char& c : out) c = static_cast<char>((*this)(c));
  return out;
}

const TFold& LowerFold() {
  static const TFold fold = MakeLowerFold();
  return fold;
}

const TFold& WordFold() {
  static const TFold fold = MakeWordFold();
  return fold;
}

TFoldedFinder::TFoldedFinder(std::string_view pattern, const TFold& fold)
    : FFold(&fold), FPattern(fold.Apply(pattern)) {
  const std::size_t m = FPattern.size();
  std::array<std::size_t, 256> folded;
  // A byte shifts by the whole length unless it stands in the pattern before its last byte, where
  // the last such place counts: for "abca" (m 4), a 3, b 2, c 1, every other byte 4.
  folded.fill(m ? m : 1);
  for (std::size_t i = 0; i + 1 < m; ++i) folded[static_cast<unsigned char>(FPattern[i])] = m - 1 - i;
  // A byte of the text shifts as the byte it folds to.
  for (std::size_t b = 0; b < 256; ++b) FShift[b] = folded[fold.Map[b]];
}

std::size_t TFoldedFinder::Find(std::string_view text, std::size_t from) const {
  const std::size_t m = FPattern.size();
  // No match when the pattern is empty or fewer than m bytes remain after from.
  if (m == 0 || from > text.size() || text.size() - from < m) return std::string_view::npos;
  const TFold& fold = *FFold;
  const char* const p = FPattern.data();
  const char last = p[m - 1];
  for (std::size_t at = from; at + m <= text.size();) {
    const char tail = text[at + m - 1];
    if (static_cast<char>(fold(tail)) == last) {
      std::size_t i = 0;
      while (i + 1 < m && static_cast<char>(fold(text[at + i])) == p[i]) ++i;
      if (i + 1 == m) return at;
    }
    at += FShift[static_cast<unsigned char>(tail)];
  }
  return std::string_view::npos;
}

}  // namespace kv
