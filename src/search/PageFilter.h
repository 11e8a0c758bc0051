// A quick look at a whole page before it is tokenized: a page whose bytes
// cannot hold a match is not parsed at all. A search for a rare word so
// passes over most of a course at the speed of a byte search.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "FoldedFinder.h"

namespace kv {

class TPageFilter {
 public:
  // `key`: a piece that every match holds, letter for letter (through `fold`).
  TPageFilter(std::string_view key, const TFold& fold);

  // False only when no run of the page's text can hold the key: the page's
  // bytes do not, and none of its character references can turn into a byte
  // of the key.
  bool MayHold(std::string_view page);

 private:
  bool ReferenceMayHold(std::string_view page);
  // Whether a reference ("&" name ";") decodes to a byte of the key.
  bool DecodesToKey(std::string_view reference);

  TFoldedFinder FKey;
  std::array<bool, 256> FKeyBytes{};  // bytes that fold to a byte of the key
  // The verdicts on the references met so far: a course uses a few (&nbsp;,
  // &laquo;, ...) on every page.
  struct TVerdict {
    std::string Reference;
    bool Decodes;
  };
  std::vector<TVerdict> FVerdicts;
};

}  // namespace kv
