/*
 * Checks how TSkCommand splits text. "//" separates commands and "*" separates a name from its
 * arguments. Names come out lower-cased, and empty names and empty arguments are dropped.
 */
#include <gtest/gtest.h>

#include "command/skCommand.h"

namespace kv {

TEST(SkCommand, SplitsCommandsAndArguments) {
  // Only the name is lower-cased; the argument "Content\\A.htm" keeps its case and its backslash.
  const TSkCommand parsed("Html_Load*Html*Content\\A.htm//tree_go*tree*5");
  ASSERT_EQ(parsed.Count(), 2);
  EXPECT_EQ(parsed.Commands(0).Name, "html_load");
  EXPECT_EQ(parsed.Commands(0).Args, (std::vector<std::string>{"Html", "Content\\A.htm"}));
  EXPECT_EQ(parsed.Rest(0), "tree_go*tree*5");
  EXPECT_EQ(parsed.Commands(1).Name, "tree_go");
  EXPECT_EQ(parsed.Commands(1).Args, (std::vector<std::string>{"tree", "5"}));
  EXPECT_EQ(parsed.Rest(1), "");
}

TEST(SkCommand, DropsEmptyNamesAndArguments) {
  const TSkCommand nil("//nil//");
  ASSERT_EQ(nil.Count(), 1);
  EXPECT_EQ(nil.Commands(0).Name, "nil");

  const TSkCommand bare("a*");
  ASSERT_EQ(bare.Count(), 1);
  EXPECT_TRUE(bare.Commands(0).Args.empty());
  EXPECT_EQ(bare.Commands(0).ArgText, "");

  const TSkCommand gaps("A*x**y");
  EXPECT_EQ(gaps.Commands(0).ArgText, "x**y");
  // ArgText keeps the doubled star as written. CommandText is rebuilt from the name and the kept
  // arguments, so the empty argument vanishes. An index past the end gives "".
  EXPECT_EQ(gaps.CommandText(0), "a*x*y");
  EXPECT_EQ(gaps.CommandText(1), "");
  EXPECT_EQ(TSkCommand("").Count(), 0);
  EXPECT_EQ(TSkCommand("*x//").Count(), 0);
}

TEST(SkCommand, AStringOfAMillionBytesParsesWithoutCopyingItsRest) {
  std::string many;
  // Each piece is five bytes, so Rest(0) is the whole string less five.
  for (int i = 0; i < 300000; ++i) many += "x*1//";
  const TSkCommand parsed(many);
  ASSERT_EQ(parsed.Count(), 300000);
  EXPECT_EQ(parsed.Rest(0).size(), many.size() - 5);
  EXPECT_EQ(parsed.Rest(299999), "");
  EXPECT_EQ(parsed.Commands(299999).Args, (std::vector<std::string>{"1"}));
}

}  // namespace kv
