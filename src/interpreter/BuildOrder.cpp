#include "BuildOrder.h"

#include <unordered_map>
#include <utility>

#include "util/Cp1251.h"

namespace kv {

// Children are found through an index of masters and created from an explicit
// stack: a description of fifty thousand objects, or one nested fifty thousand
// deep, is built in linear time and without deep recursion.
std::vector<TBuildEntry> CreateInBuildOrder(std::vector<TBuildEntry> entries, const std::string& formName,
                                            const std::function<bool(const TBuildEntry&, const std::string&)>& make) {
  std::unordered_map<std::string, std::vector<std::size_t>> childrenOf;
  std::vector<std::size_t> topLevel;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string master = LowerCase(entries[i].Master);
    if (master.empty() || master == formName) topLevel.push_back(i);
    else childrenOf[master].push_back(i);
  }
  std::vector<bool> done(entries.size(), false);
  std::vector<bool> tooDeep(entries.size(), false);
  // One level of the walk: the children still to create of one container.
  struct TLevel {
    const std::vector<std::size_t>* Children;
    std::size_t Next;
    std::string Container;
  };
  std::vector<TLevel> stack;
  auto create = [&](std::size_t i, const std::string& parent) {
    done[i] = true;
    if (!make(entries[i], parent)) return;
    const auto found = childrenOf.find(LowerCase(entries[i].Name));
    if (found != childrenOf.end()) stack.push_back(TLevel{&found->second, 0, entries[i].Name});
  };
  for (const std::size_t root : topLevel) {
    if (done[root]) continue;
    create(root, std::string());
    while (!stack.empty()) {
      TLevel& level = stack.back();
      if (level.Next == level.Children->size()) {
        stack.pop_back();
        continue;
      }
      const std::size_t child = (*level.Children)[level.Next++];
      if (done[child]) continue;
      if (stack.size() > kMaxNesting) {
        tooDeep[child] = true;
        continue;
      }
      // Copied: creating the child may push a level and move this one.
      create(child, std::string(level.Container));
    }
  }
  // What is left waits for masters that never come.
  std::vector<TBuildEntry> left;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (done[i]) continue;
    entries[i].TooDeep = tooDeep[i];
    left.push_back(std::move(entries[i]));
  }
  return left;
}

}  // namespace kv
