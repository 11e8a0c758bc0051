/*
 * Checks the HTML printout of a grid. GridPrintPages splits the data columns into pages of a given
 * width, and GridPrintLines writes one table per page. Each table starts with column 0, and its
 * colours come from the grid's integer colour fields. Numbered builds a grid whose cell text tells
 * its row and column, so a test can see which columns landed in which table.
 */
#include "viewers/GridPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace kv {
namespace {

// A grid of `rows` x `columns` whose cells read "r.c".
TGridPrintout Numbered(int rows, int columns, int width) {
  TGridPrintout grid;
  grid.Columns = columns;
  grid.PageWidth = width;
  for (int row = 0; row < rows; ++row) {
    grid.Cells.emplace_back();
    for (int column = 0; column < columns; ++column)
      grid.Cells.back().push_back(std::to_string(row) + "." + std::to_string(column));
  }
  return grid;
}

std::string Joined(const std::vector<std::string>& lines) {
  // Ends every line with a newline so that whole blocks can be searched for in the result.
  return std::accumulate(lines.begin(), lines.end(), std::string(),
                         [](std::string text, const std::string& line) { return text + line + "\n"; });
}

TEST(GridPrint, WidePagesOverlapByOneColumnAndNarrowOnesTakeOneColumnEach) {
  struct Case {
    int columns;
    int width;
    std::vector<TGridPage> pages;
  };
  // Pages are pairs of first and last data column, and column 0 is printed on every page. Width 4
  // over columns 1 to 9 gives 1-4, 4-7 and 7-9, each page starting at the last column of the one
  // before. A width of zero, a negative width or one covering all columns gives one page. A single
  // column gives {0,0}, and no columns gives no page.
  const Case cases[] = {
      {10, 4, {{1, 4}, {4, 7}, {7, 9}}},
      {10, 0, {{1, 9}}},
      {10, -3, {{1, 9}}},
      {10, 10, {{1, 9}}},
      {10, 50, {{1, 9}}},
      {5, 2, {{1, 2}, {2, 3}, {3, 4}}},
      // One column cannot overlap the page before and still move on.
      {4, 1, {{1, 1}, {2, 2}, {3, 3}}},
      {2, 1, {{1, 1}}},
      {1, 4, {{0, 0}}},
      {0, 4, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridPrintPages(c.columns, c.width), c.pages) << c.columns << " columns, width " << c.width;
}

TEST(GridPrint, EveryTableRepeatsColumnZeroBeforeItsColumns) {
  // Width 4 gives pages 1-4, 4-7 and 7-9, so the second table holds columns 0, 4, 5, 6 and 7 of
  // both rows.
  const std::string html = Joined(GridPrintLines(Numbered(2, 10, 4)));
  const std::string second =
      "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">\n"
      "  <tr>\n     <td>\n0.0\n      </td>\n     <td>\n0.4\n      </td>\n     <td>\n0.5\n      </td>\n"
      "     <td>\n0.6\n      </td>\n     <td>\n0.7\n      </td>\n  </tr>\n"
      "  <tr>\n     <td>\n1.0\n      </td>\n     <td>\n1.4\n      </td>\n     <td>\n1.5\n      </td>\n"
      "     <td>\n1.6\n      </td>\n     <td>\n1.7\n      </td>\n  </tr>\n"
      "</table><p>\n";
  EXPECT_NE(html.find(second), std::string::npos) << html;
  EXPECT_EQ(html.rfind("<html>\n<head></head>\n<body >\n<table", 0), 0u) << html;
  EXPECT_TRUE(html.ends_with("</table><p>\n</body>\n</html>\n")) << html;
}

TEST(GridPrint, HeadersTakeTheFixedColourAndCellsTheirStripe) {
  TGridPrintout grid = Numbered(3, 3, 0);
  // The integers put the blue byte high: 0x0000FF is written #FF0000 and 0xFF0000 is written
  // #0000FF.
  grid.FixedColor = 0x0000FF;  // red
  grid.EvenColor = 0xFF0000;   // blue
  grid.OddColor = 0x00FF00;
  const std::string red = " bgcolor=\"#FF0000\"";
  const std::string blue = " bgcolor=\"#0000FF\"";
  const std::string green = " bgcolor=\"#00FF00\"";
  struct Case {
    bool stripeRows;
    std::string row1;
    std::string row2;
  };
  const Case cases[] = {
      {true, red + green + green, red + blue + blue},
      {false, red + green + blue, red + green + blue},
  };
  for (const Case& c : cases) {
    grid.StripeRows = c.stripeRows;
    std::vector<std::string> attributes;
    // Each cell line is five spaces, <td, the attribute and >, so taking the characters from 8 up
    // to the last one leaves only the attribute.
    for (const std::string& line : GridPrintLines(grid))
      if (line.starts_with("     <td")) attributes.push_back(line.substr(8, line.size() - 9));
    ASSERT_EQ(attributes.size(), 9u);
    EXPECT_EQ(attributes[0] + attributes[1] + attributes[2], red + red + red);
    // Row 0 and column 0 take the fixed colour. With stripes, row 1 takes OddColor and row 2
    // EvenColor. Without them, column 1 takes OddColor and column 2 EvenColor.
    EXPECT_EQ(attributes[3] + attributes[4] + attributes[5], c.row1) << c.stripeRows;
    EXPECT_EQ(attributes[6] + attributes[7] + attributes[8], c.row2) << c.stripeRows;
  }
}

TEST(GridPrint, CellsAreTextAndEmptyOnesKeepTheirPlace) {
  TGridPrintout grid;
  grid.Columns = 3;
  grid.Cells = {{"", "<b>x</b> & y", ""}, {"a"}};  // the short row prints its missing cells empty
  const std::vector<std::string> lines = GridPrintLines(grid);
  std::vector<std::string> texts;
  // The text of a cell is the line right after its <td line.
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i - 1].starts_with("     <td")) texts.push_back(lines[i]);
  const std::vector<std::string> expected = {"&nbsp;", "&lt;b&gt;x&lt;/b&gt; &amp; y", "&nbsp;", "a", "&nbsp;", "&nbsp;"};
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace kv
