// Finding a pattern in Windows-1251 text with both sides folded through one
// byte table (lower case, or lower case with ё as е), without copying the
// text: the search runs over every run of text of every page of a course.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// A byte-to-byte folding.
struct TFold {
  std::array<unsigned char, 256> Map{};
  unsigned char operator()(char c) const { return Map[static_cast<unsigned char>(c)]; }
  std::string Apply(std::string_view text) const;
};

// Letters to lower case (Cyrillic included).
const TFold& LowerFold();
// Letters to lower case, and ё to е: the stemmers make no difference between
// them, and neither do most pupils when they type.
const TFold& WordFold();

// Horspool's search over folded bytes.
class TFoldedFinder {
 public:
  // `pattern` is folded here.
  TFoldedFinder(std::string_view pattern, const TFold& fold);

  // The first position at or after `from` where the pattern stands (npos when
  // none). An empty pattern stands nowhere.
  std::size_t Find(std::string_view text, std::size_t from = 0) const;

  const std::string& Pattern() const { return FPattern; }
  const TFold& Fold() const { return *FFold; }

 private:
  const TFold* FFold;
  std::string FPattern;
  std::array<std::size_t, 256> FShift{};
};

}  // namespace kv
