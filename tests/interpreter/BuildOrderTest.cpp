#include <gtest/gtest.h>

#include "interpreter/BuildOrder.h"

namespace kv {
namespace {

struct TRecorder {
  std::vector<std::string> Made;  // "name<parent"
  std::vector<std::string> Containers;
  bool operator()(const TBuildEntry& entry, const std::string& parent) {
    Made.push_back(entry.Name + "<" + parent);
    for (const std::string& c : Containers)
      if (c == entry.Name) return true;
    return false;
  }
};

TEST(BuildOrder, ParentsFirstDepthFirstSiblingsInFileOrder) {
  TRecorder recorder{{}, {"A", "C"}};
  const auto left = CreateInBuildOrder(
      {{"B", "a"}, {"A", "Main"}, {"x", ""}, {"D", "C"}, {"C", "A"}, {"E", "main"}}, "main",
      std::ref(recorder));
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(recorder.Made, (std::vector<std::string>{"A<", "B<A", "C<A", "D<C", "x<", "E<"}));
}

TEST(BuildOrder, UnreachableMastersAreReturnedNotAwaited) {
  TRecorder recorder{{}, {"P"}};
  const auto left = CreateInBuildOrder({{"orphan", "nothing"}, {"cyc1", "cyc2"}, {"cyc2", "cyc1"},
                                        {"child", "btn"}, {"btn", ""}, {"P", ""}, {"in", "p"}},
                                       "form", std::ref(recorder));
  EXPECT_EQ(recorder.Made, (std::vector<std::string>{"btn<", "P<", "in<P"}));
  ASSERT_EQ(left.size(), 4u);
  EXPECT_EQ(left[0].Name, "orphan");
  EXPECT_EQ(left[3].Name, "child");
}

TEST(BuildOrder, FiftyThousandObjectsNestedOrSideBySide) {
  // Each object lies in the one before it: no walk over the whole list per
  // container and no recursion as deep as the chain.
  std::vector<TBuildEntry> chain;
  for (int i = 0; i < 50000; ++i) chain.push_back({"o" + std::to_string(i), i == 0 ? "" : "o" + std::to_string(i - 1)});
  std::size_t made = 0;
  std::string lastParent;
  const auto left = CreateInBuildOrder(chain, "form", [&](const TBuildEntry&, const std::string& parent) {
    ++made;
    lastParent = parent;
    return true;
  });
  // Beyond the nesting a window can hold, the rest is left, marked.
  EXPECT_EQ(made, kMaxNesting + 1);
  EXPECT_EQ(lastParent, "o" + std::to_string(kMaxNesting - 1));
  ASSERT_EQ(left.size(), 50000u - made);
  EXPECT_TRUE(left.front().TooDeep);
  EXPECT_FALSE(left.back().TooDeep);  // its master was never made
  // Side by side they are all made, in linear time.
  std::vector<TBuildEntry> flat;
  for (int i = 0; i < 50000; ++i) flat.push_back({"o" + std::to_string(i), i % 2 ? "o0" : ""});
  made = 0;
  EXPECT_TRUE(CreateInBuildOrder(flat, "form", [&](const TBuildEntry&, const std::string&) { return ++made; }).empty());
  EXPECT_EQ(made, 50000u);
}

}  // namespace
}  // namespace kv
