// The search over the course: every theory page and summary that the topic
// list names, topic by topic, each page a result at most once.
#pragma once

#include <functional>
#include <string>

#include "PageSearch.h"
#include "SearchMatcher.h"
#include "pack/gPack.h"
#include "tutor/Topics.h"

namespace kv {

// Where a search looks; several may be combined.
enum TSearchScope : unsigned {
  kScopeCurrentPage = 1,
  kScopeTheory = 2,
  kScopeSummaries = 4,
  kScopeCourse = kScopeTheory | kScopeSummaries,
};

struct TSearchHit {
  TPageKind Kind = TPageKind::Info;
  int Topic = 0;
  std::string Title;  // as the topic list gives it
};

// The command argument that opens a hit: "info*3", "hpora*12".
std::string HitArgument(TPageKind kind, int topic);

class TCourseSearch {
 public:
  // Called before the pages of each topic; false stops the search there.
  using TTopicEvent = std::function<bool(int topic)>;
  using THitEvent = std::function<void(const TSearchHit& hit)>;
  // Reads a page (a course path); a page that cannot be read leaves `into` empty.
  using TPageReader = std::function<void(const std::string& path, TPack& into)>;

  // The search keeps its own matcher, so that a window that processes events
  // between topics cannot pull the search text from under a running search.
  TCourseSearch(std::string_view typed, bool wordForms);
  TCourseSearch(const TCourseSearch&) = delete;
  TCourseSearch& operator=(const TCourseSearch&) = delete;

  const TSearchMatcher& Matcher() const { return FMatcher; }

  TTopicEvent OnTopic;
  THitEvent OnHit;
  // By default through the pack, which says when a page is missing.
  TPageReader ReadPage;

  // Searches the pages of `scope` (theory, summaries or both), each at
  // `folder` (dir_info) + its file. True when every topic was searched, false
  // when OnTopic stopped the search.
  bool Run(const TTopics& topics, unsigned scope, const std::string& folder);

 private:
  void SearchPage(const TTopics& topics, int topic, TPageKind kind, const std::string& folder);

  TSearchMatcher FMatcher;
  TPageSearch FPage;
  TPack FBytes;
};

}  // namespace kv
