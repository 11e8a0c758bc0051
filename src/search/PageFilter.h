// A quick look at a whole page before it is tokenized: a page whose bytes
// cannot hold a match is not parsed at all. A search for a rare word so
// passes over most of a course at the speed of a byte search.
#pragma once

#include <array>
#include <string_view>

#include "FoldedFinder.h"

namespace kv {

class TPageFilter {
 public:
  // `key`: a piece that every match holds, letter for letter (through `fold`).
  TPageFilter(std::string_view key, const TFold& fold);

  // False only when no run of the page's text can hold the key: the page's
  // bytes do not, and none of its character references can turn into a byte
  // of the key.
  bool MayHold(std::string_view page) const;

 private:
  bool ReferenceMayHold(std::string_view page) const;

  TFoldedFinder FKey;
  std::array<bool, 256> FKeyBytes{};  // bytes that fold to a byte of the key
};

}  // namespace kv
