/*
 * Tests ParseTreeItems. It turns the text of an item file into a flat list of entries, each with a
 * parent index, nesting level, caption, argument, picture and source line. Indentation sets the
 * nesting. Contents lines split on ';' into three fields, while CheckBoxes lines keep everything
 * after the first ';' as the argument. Too deep or too many entries are flagged, and the parse
 * still returns what it kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/TreeItemFile.h"

namespace kv {
namespace {

// Each entry as "parent:level:caption|argument|picture".
std::vector<std::string> Shape(const std::string& text, TItemFileKind kind = TItemFileKind::Contents) {
  std::vector<std::string> shape;
  // Shape flattens each entry into one string so a whole parse compares at once; Parent is -1 for
  // a top-level entry.
  for (const TTreeEntry& e : ParseTreeItems(text, kind).Entries)
    shape.push_back(std::to_string(e.Parent) + ":" + std::to_string(e.Level) + ":" + e.Caption + "|" + e.Argument +
                    "|" + e.Picture);
  return shape;
}

struct TPlacementCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Expected;
};

TEST(TreeItemFile, LinesArePlacedByTheirIndentation) {
  // The expected levels fit this rule: a level equals the indent in tabs or spaces, capped at one
  // more than the previous line's level. In "A, \t\t\tB, \t\t\tC", B's indent 3 is capped to 1 and
  // C's indent 3 to 2, so C becomes B's child.
  const TPlacementCase cases[] = {
      {"caption, child with argument, grandchild with picture, top level again",
       "Chapter\r\n\tTopic;a.htm\r\n\t\tPage;b.htm;pic.bmp\r\nEnd;c.htm\r\n",
       {"-1:0:Chapter||", "0:1:Topic|a.htm|", "1:2:Page|b.htm|pic.bmp", "-1:0:End|c.htm|"}},
      {"two spaces count as two tabs, and tabs and spaces mix", "A\n B\n  C\n\t D\n\t\tE\n",
       {"-1:0:A||", "0:1:B||", "1:2:C||", "1:2:D||", "1:2:E||"}},
      {"a first line indented is top level", "\t\tA\n\t\tB\n", {"-1:0:A||", "0:1:B||"}},
      {"a line several levels deeper is one level deeper", "A\n\t\t\tB\n\t\t\tC\nD\n",
       {"-1:0:A||", "0:1:B||", "1:2:C||", "-1:0:D||"}},
      {"shallower goes up to the nearest ancestor no deeper", "A\n\tB\n\t\tC\n\t\t\tD\n\tE\n",
       {"-1:0:A||", "0:1:B||", "1:2:C||", "2:3:D||", "0:1:E||"}},
      {"blank lines are skipped, CR and LF both end lines", "A\r\r\n   \n\tB\rC",
       {"-1:0:A||", "0:1:B||", "-1:0:C||"}},
  };
  for (const TPlacementCase& c : cases) EXPECT_EQ(Shape(c.Text), c.Expected) << c.Name;
}

TEST(TreeItemFile, EachEntryKeepsItsLineBlankLinesCounted) {
  std::vector<int> lines;
  for (const TTreeEntry& e : ParseTreeItems("A\r\r\n   \n\tB\rC\r\n\r\n\tD", TItemFileKind::Contents).Entries)
    lines.push_back(e.Line);
  EXPECT_EQ(lines, (std::vector<int>{1, 4, 5, 7}));
}

TEST(TreeItemFile, FieldsOfAContentsLine) {
  // Only the argument loses its surrounding spaces and tabs. The caption keeps its trailing blank,
  // and the picture keeps everything after the second ';', blanks and further ';' included.
  const TPlacementCase cases[] = {
      {"no ';': caption alone", "Just a caption  ", {"-1:0:Just a caption  ||"}},
      {"blanks around the argument go, the picture keeps further ';'", "Cap ; \t a.htm \t; p;q.bmp ",
       {"-1:0:Cap |a.htm| p;q.bmp "}},
      {"an empty caption with an argument is an item", ";a.htm", {"-1:0:|a.htm|"}},
  };
  for (const TPlacementCase& c : cases) EXPECT_EQ(Shape(c.Text), c.Expected) << c.Name;
}

TEST(TreeItemFile, ACheckBoxLineKeepsTheWholeRestAsItsArgument) {
  EXPECT_EQ(Shape("Task; one; two ;three \n", TItemFileKind::CheckBoxes),
            (std::vector<std::string>{"-1:0:Task| one; two ;three |"}));
}

TEST(TreeItemFile, NestingAndLengthAreBounded) {
  std::string deep;
  // Line i is indented by i spaces, so each line asks to nest one deeper than the last. Past
  // kMaxTreeDepth the level stays at the cap and TooDeep is set.
  for (int i = 0; i < kMaxTreeDepth + 20; ++i) deep += std::string(static_cast<std::size_t>(i), ' ') + "x\n";
  const TTreeItems items = ParseTreeItems(deep, TItemFileKind::Contents);
  EXPECT_TRUE(items.TooDeep);
  EXPECT_EQ(items.Entries.back().Level, kMaxTreeDepth);

  std::string many;
  for (std::size_t i = 0; i < kMaxTreeItems + 5; ++i) many += "x\n";
  const TTreeItems cut = ParseTreeItems(many, TItemFileKind::Contents);
  EXPECT_TRUE(cut.TooMany);
  // Entries hold exactly kMaxTreeItems, and TooMany records that the remaining lines were dropped.
  EXPECT_EQ(cut.Entries.size(), kMaxTreeItems);
}

TEST(TreeItemFile, ArgumentsCompareIgnoringLatinCaseOnly) {
  // Only ASCII A to Z are lowered; bytes above 0x7F pass through unchanged.
  EXPECT_EQ(LatinLowerCase("Content\\A.HTM"), "content\\a.htm");
  EXPECT_EQ(LatinLowerCase("\xC0\xE0Z"), "\xC0\xE0z");  // Cyrillic letters keep their case
}

}  // namespace
}  // namespace kv
