/*
 * Tests the diagram logic without widgets. ReadDiagramLines turns "name=value" lines into entries
 * that keep the value text as written beside a parsed double, and it tracks the largest value.
 * FormatDiagramValue prints a value in its shortest form. LayoutBar computes the bar, text and
 * stripe rectangles from the size, border, stripe height, maximum and value. Most cases are
 * tables, with each row named in the failure output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/DiagramData.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// Each bar as "name|value text|value".
std::vector<std::string> Bars(const std::vector<std::string>& lines) {
  std::vector<std::string> bars;
  for (const TDiagramEntry& e : ReadDiagramLines(lines).Entries)
    bars.push_back(e.Name + "|" + e.ValueText + "|" + FormatDiagramValue(e.Value));
  return bars;
}

TEST(DiagramData, ValuesReadWithEitherSeparatorAndShowAsWritten) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<std::string> Expected;
  };
  // A value counts only when the trimmed text is one finite number with at most one separator.
  // Otherwise it reads 0 and shows "0". Names repeated, ignoring case, take the text and value of
  // their first line.
  const TCase cases[] = {
      {"comma and point give the same value, each shown as written", {"a=10", "b=5", "c=2,5", "d=2.5"},
       {"a|10|10", "b|5|5", "c|2,5|2.5", "d|2.5|2.5"}},
      {"blanks around the value are dropped, the name keeps its own", {" x = 7 ", "y=+3", "z=-0,5", "e=1,5E3", "h=5.", "i=,5"},
       {" x |7|7", "y|+3|3", "z|-0,5|-0.5", "e|1,5E3|1500", "h|5.|5", "i|,5|0.5"}},
      {"text, half numbers and a second separator count as 0 and read 0",
       {"a=abc", "b=", "c", "d=1,2,3", "e=1.5e", "f=,", "g=0x10", "h=1 000"},
       {"a|0|0", "b|0|0", "c|0|0", "d|0|0", "e|0|0", "f|0|0", "g|0|0", "h|0|0"}},
      {"NaN, infinity and values no double holds count as 0",
       {"a=nan", "b=inf", "c=-INF", "d=1e400", "e=1e-400", "f=" + std::string(400, '9')},
       {"a|0|0", "b|0|0", "c|0|0", "d|0|0", "e|0|0", "f|0|0"}},
      {"duplicate names, letter case ignored, show the first value", {"a=1", "b=2", "A=3", "a=x"},
       {"a|1|1", "b|2|2", "A|1|1", "a|1|1"}},
      {"only the first = splits; blank lines give no bar", {"a=b=1", "", "  ", "=4"}, {"a|0|0", "|4|4"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Bars(c.Lines), c.Expected) << c.Name;
}

TEST(DiagramData, CyrillicNamesCompareWithoutCase) {
  // Names are compared as Windows-1251 bytes, so ignoring case must cover Cyrillic letters: "МАРС"
  // shows the 3 of "Марс".
  const std::vector<std::string> lines = {Utf8ToCp1251("Марс=3"), Utf8ToCp1251("МАРС=5")};
  const TDiagramData data = ReadDiagramLines(lines);
  ASSERT_EQ(data.Entries.size(), 2u);
  EXPECT_EQ(data.Entries[1].ValueText, "3");
}

TEST(DiagramData, LargestIsTheFirstValuesOfEachNameAndNeverBelowZero) {
  EXPECT_EQ(ReadDiagramLines({"a=10", "b=5", "c=2,5"}).Largest, 10);
  // The second "a" repeats the name, so its 50 never counts toward Largest.
  EXPECT_EQ(ReadDiagramLines({"a=1", "a=50"}).Largest, 1);
  // Negative values and unread text leave Largest at 0, never below it.
  EXPECT_EQ(ReadDiagramLines({"a=-4", "b=0", "c=x"}).Largest, 0);
  EXPECT_EQ(ReadDiagramLines({}).Largest, 0);
}

TEST(DiagramData, LinesPastTheMostBarsAreCountedNotKept) {
  // Only the first kMaxDiagramBars lines become entries; LeftOut counts the other 3.
  std::vector<std::string> lines(kMaxDiagramBars + 3, "a=1");
  const TDiagramData data = ReadDiagramLines(lines);
  EXPECT_EQ(data.Entries.size(), kMaxDiagramBars);
  EXPECT_EQ(data.LeftOut, 3u);
}

TEST(DiagramData, ValuesFormatInTheirShortestForm) {
  EXPECT_EQ(FormatDiagramValue(2.5), "2.5");
  EXPECT_EQ(FormatDiagramValue(10), "10");
  EXPECT_EQ(FormatDiagramValue(0.1 + 0.2), "0.3");
  // The expected text keeps 15 significant digits and switches to exponent form.
  EXPECT_EQ(FormatDiagramValue(123456789012345678.0), "1.23456789012346e+17");
}

TEST(DiagramData, BarsEndAtTheScaledValueFromTheBorder) {
  struct TCase {
    int Width;
    int Border;
    double Max, Value;
    int Right;
  };
  // Right is value times scale, with scale = (width − 2·border) / max, rounded half to even. For
  // example 296 / 10 = 29.6, so a value of 5 gives 148. Right never goes below the border and is
  // held at 1 << 24.
  const TCase cases[] = {
      {300, 2, 10, 10, 296},    // the largest spans the width less both borders
      {300, 2, 10, 5, 148},     // half of it
      {300, 2, 10, 2.5, 74},    // a quarter
      {10, 0, 4, 1, 2},         // 2.5 rounds to the even 2
      {10, 0, 4, 3, 8},         // 7.5 rounds to the even 8
      {300, 2, 10, 0, 2},       // nothing to draw
      {300, 2, 10, -5, 2},      // a negative value draws no bar
      {300, 2, 0, 5, 2},        // without a maximum the scale is 0
      {300, 2, 1e-300, 1e300, 1 << 24},  // beyond any width: held, not overflowed
      {300, 2, 5e-322, 5e-322, 296},     // a maximum too small for a scale still spans the area
  };
  for (const TCase& c : cases) {
    const TBarLayout layout = LayoutBar(c.Width, 20, c.Border, 2, c.Max, c.Value);
    EXPECT_EQ(layout.Bar.Right, c.Right) << c.Width << " " << c.Max << " " << c.Value;
    // A bar counts as empty exactly when it ends at the border where it starts.
    EXPECT_EQ(layout.Bar.Empty(), c.Right == c.Border) << c.Value;
  }
}

TEST(DiagramData, TextAndStripeTakeTheirPlaces) {
  const TBarLayout layout = LayoutBar(300, 30, 2, 3, 10, 5);
  // The stripe, 3 high, fills the last rows across the full width. The bar runs from the border
  // down to 30 − 3 − 2 = 25.
  EXPECT_DOUBLE_EQ(layout.Scale, 29.6);
  EXPECT_EQ(layout.Bar, (TBarRect{2, 2, 148, 25}));
  EXPECT_EQ(layout.Text, (TBarRect{7, 2, 296, 25}));
  EXPECT_EQ(layout.Stripe, (TBarRect{0, 27, 300, 30}));
}

TEST(DiagramData, AbsurdSizesStayInRange) {
  for (int v : {INT32_MIN, -1, INT32_MAX}) {
    // Every size is given the same extreme value, negative or huge; the scale must stay finite and
    // the stripe within 1 << 24.
    const TBarLayout layout = LayoutBar(v, v, v, v, 1, 1);
    EXPECT_TRUE(std::isfinite(layout.Scale));
    EXPECT_LE(layout.Stripe.Right, 1 << 24);
  }
}

}  // namespace
}  // namespace kv
