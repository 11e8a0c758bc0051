#include "PageSearch.h"

#include "SearchMatcher.h"

namespace kv {

TPageSearch::TPageSearch(TSearchMatcher& matcher) : FMatcher(matcher) {
  FParser.OnText = [this](TLegHtmlParser& parser, std::string_view run) {
    if (!FMatcher.Matches(run)) return;
    FFound = true;
    // One match is enough: a page is a result once.
    parser.StopParse();
  };
}

bool TPageSearch::Search(std::string_view page) {
  FFound = false;
  if (!FMatcher.MayOccurIn(page)) return false;
  FParser.SetText(page);
  FParser.Parse();
  return FFound;
}

}  // namespace kv
