// Which pages a print takes: all, a range, or the odd or even ones for the
// two sides of double-sided sheets; and the page numbers a person or a script
// writes ("3", "2-5").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kv {

// A page number as written (blanks around it allowed); none for anything else.
std::optional<int> PageNumberOf(const std::string& text);

struct TPageSpan {
  int From = 1;
  int To = 1;
};
// "FROM-TO"; none when the text is not of that form.
std::optional<TPageSpan> PageSpanOf(const std::string& text);

enum class TPageSet { All, Odd, Even };
// The pages of a document of `count` pages in the set, from `from` to `to`
// (clamped to the document); empty when `from` comes after `to`.
std::vector<int> ChosenPages(TPageSet set, int count, int from = 1, int to = 1 << 30);

}  // namespace kv
