// Whether one page holds the search text in one of its runs of text: the page
// is tokenized and each run goes to the matcher until the first match.
#pragma once

#include <string_view>

#include "hpReg.h"

namespace kv {

class TSearchMatcher;

class TPageSearch {
 public:
  explicit TPageSearch(TSearchMatcher& matcher);
  TPageSearch(const TPageSearch&) = delete;
  TPageSearch& operator=(const TPageSearch&) = delete;

  // `page`: the page's bytes as read.
  bool Search(std::string_view page);

 private:
  TSearchMatcher& FMatcher;
  TLegHtmlParser FParser;
  bool FFound = false;
};

}  // namespace kv
