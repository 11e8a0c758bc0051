/*
 * Walks the topic list, reading each theory page and summary the scope asks for into one reused
 * buffer and reporting the page through OnHit when the page search finds the text.
 */
#include "CourseSearch.h"

namespace kv {

std::string HitArgument(TPageKind kind, int topic) {
  // Topic 3 gives "info*3" for a theory page and "hpora*3" for any other kind.
  return (kind == TPageKind::Info ? "info*" : "hpora*") + std::to_string(topic);
}

TCourseSearch::TCourseSearch(std::string_view typed, bool wordForms)
    : ReadPage([](const std::string& path, TPack& into) { ReadPackFile(path, into); }),
      FMatcher(typed, wordForms),
      FPage(FMatcher) {}

bool TCourseSearch::Run(const TTopics& topics, unsigned scope, const std::string& folder) {
  for (int topic = 0; topic < topics.Count(); ++topic) {
    if (OnTopic && !OnTopic(topic)) return false;
    if (scope & kScopeTheory) SearchPage(topics, topic, TPageKind::Info, folder);
    if (scope & kScopeSummaries) SearchPage(topics, topic, TPageKind::Hpora, folder);
  }
  return true;
}

void TCourseSearch::SearchPage(const TTopics& topics, int topic, TPageKind kind, const std::string& folder) {
  // Nothing is read when the search text is empty or InSequence rejects the page.
  if (FMatcher.Empty() || !topics.InSequence(topic, kind)) return;
  ReadPage(folder + topics.PageFile(topic, kind), FBytes);
  if (!FPage.Search(FBytes.View())) return;
  if (OnHit) OnHit({kind, topic, topics.Title(topic, kind)});
}

}  // namespace kv
