/*
 * Checks TGridHtml, which loads a text table whose first line gives rows#columns, followed by one
 * cell per line, and renders it as the lines of an HTML table. Loading reports problems as a
 * returned message and leaves the previous table in place. The size setters return false for sizes
 * they refuse. RenderTable reads the colour, striping and width fields set directly on the object,
 * and it escapes both cells and attribute values.
 */
#include "viewers/GridHtml.h"

#include <gtest/gtest.h>

#include <climits>

#include "util/Cp1251.h"
#include "util/Errors.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Error texts come back in Windows-1251, so they are converted before being compared with the
// UTF-8 literals.
std::string Utf8(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

// Returns the grid after checking that loading gave an empty message, which these tests treat as
// success.
TGridHtml Loaded(const char* text) {
  TGridHtml grid;
  EXPECT_EQ(grid.LoadFromText(text, "t.txt"), "");
  return grid;
}

TEST(GridHtml, ATableFileRendersStripedRows) {
  // 2#3 gives two rows of three cells, filled row by row. With default settings row 0 is painted
  // #CCCCCC and row 1 #FFFFFF.
  TGridHtml grid = Loaded("2#3\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
  EXPECT_EQ(grid.RenderTable(), (Lines{
                                    R"(<table width="100%" height="100%" border="0" cellpadding="5" cellspacing="1">)",
                                    "<tr>",
                                    R"(<td bgcolor="#CCCCCC">a</td>)",
                                    R"(<td bgcolor="#CCCCCC">b</td>)",
                                    R"(<td bgcolor="#CCCCCC">c</td>)",
                                    "</tr>",
                                    "<tr>",
                                    R"(<td bgcolor="#FFFFFF">d</td>)",
                                    R"(<td bgcolor="#FFFFFF">e</td>)",
                                    R"(<td bgcolor="#FFFFFF">f</td>)",
                                    "</tr>",
                                    "</table>",
                                }));
  grid.FStripeRows = false;
  grid.FOddColor = "red";
  grid.FEvenColor = "blue";
  const Lines& lines = grid.RenderTable();
  EXPECT_EQ(lines[2], R"(<td bgcolor="red">a</td>)");
  EXPECT_EQ(lines[3], R"(<td bgcolor="blue">b</td>)");
  EXPECT_EQ(lines[4], R"(<td bgcolor="red">c</td>)");
  EXPECT_EQ(lines[7], R"(<td bgcolor="red">d</td>)");
}

TEST(GridHtml, AFileShortOfItsHeaderLeavesTheTableAndNamesFileAndLines) {
  TGridHtml grid = Loaded("1#1\nkept");
  // 2#3 asks for six cell lines and only five follow, so the message names the file, the header
  // and the count.
  const std::string error = grid.LoadFromText("2#3\na\nb\nc\nd\ne", "data\\planets.txt");
  EXPECT_EQ(Utf8(error), "Таблица data\\planets.txt: в заголовке 2#3, а строк с ячейками только 5 из 6.");
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.Row(0), Lines{"kept"});
}

TEST(GridHtml, BadFilesLeaveTheTableAndSayWhy) {
  // Each text fails for one reason: a missing count, a zero or negative size, non-numbers, a row
  // count past INT_MAX, or sizes too large to accept. Every one must leave the earlier 1#2 table
  // untouched.
  const char* files[] = {"3#", "#3\na", "0#2\n", "-1#2\na", "2#-1\na", "x#y\na", "100000#100000\na",
                         "2147483648#1\na", "1000001#1\na", "1001#1000\na"};
  for (const char* file : files) {
    TGridHtml grid = Loaded("1#2\na\nb");
    const std::string error = grid.LoadFromText(file, "bad.txt");
    EXPECT_EQ(Utf8(error).rfind("Таблица bad.txt: ", 0), 0u) << file << ": " << Utf8(error);
    EXPECT_EQ(grid.RowCount(), 1) << file;
    EXPECT_EQ(grid.ColCount(), 2) << file;
    EXPECT_EQ(grid.Row(0), (Lines{"a", "b"})) << file;
  }
  TGridHtml grid = Loaded("1#1\nkept");
  // An empty text returns no message and changes nothing.
  EXPECT_EQ(grid.LoadFromText("", "empty.txt"), "");
  EXPECT_EQ(grid.Row(0), Lines{"kept"});
}

TEST(GridHtml, EmptyCellsShowASpaceAndGrownCellsABlank) {
  // The one row's first cell is empty. SetColCount and then SetRowCount grow the table.
  TGridHtml grid = Loaded("1#2\n\nx");
  ASSERT_TRUE(grid.SetColCount(3));
  ASSERT_TRUE(grid.SetRowCount(2));
  const Lines& lines = grid.RenderTable();
  // An empty loaded cell renders as &nbsp;. Cells created by growing hold a single space and
  // render it as is.
  EXPECT_EQ(lines[2], R"(<td bgcolor="#CCCCCC">&nbsp;</td>)");
  EXPECT_EQ(lines[4], R"(<td bgcolor="#CCCCCC"> </td>)");
  // A row added after the columns were set has all its cells.
  EXPECT_EQ(grid.Row(1), (Lines{" ", " ", " "}));
  EXPECT_EQ(lines[8], R"(<td bgcolor="#FFFFFF"> </td>)");
}

TEST(GridHtml, SizesFromTheDescriptionFillTheTable) {
  TGridHtml grid;
  ASSERT_TRUE(grid.SetRowCount(3));  // before any column: rows without cells yet
  ASSERT_TRUE(grid.SetColCount(2));
  EXPECT_EQ(grid.Row(2), (Lines{" ", " "}));
  ASSERT_TRUE(grid.SetSize(1, 1));
  EXPECT_EQ(grid.Row(0), Lines{" "});
  // ClearCells keeps the size but empties every cell, unlike growth, which fills cells with a
  // space.
  grid.ClearCells();
  EXPECT_EQ(grid.Row(0), Lines{""});
}

TEST(GridHtml, AbsurdSizesAreRefusedAndTheTableStays) {
  // SetSize refuses negative sizes, 100000 by 100000, INT_MAX in either place, and a million and
  // one rows even with no columns.
  const std::pair<int, int> sizes[] = {{-1, 2}, {2, -1}, {100000, 100000}, {INT_MAX, 1}, {1, INT_MAX}, {1000001, 0}};
  for (const auto& [rows, columns] : sizes) {
    TGridHtml grid = Loaded("1#2\na\nb");
    EXPECT_FALSE(grid.SetSize(rows, columns)) << rows << "#" << columns;
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColCount(), 2);
  }
  TGridHtml grid = Loaded("1#2\na\nb");
  // With two columns, 500001 rows would pass a million cells and is refused, while 1000 rows is
  // accepted. Then 1001 columns over those 1000 rows would reach 1,001,000 cells and is refused,
  // leaving two columns.
  EXPECT_FALSE(grid.SetRowCount(500001));
  EXPECT_TRUE(grid.SetRowCount(1000));
  EXPECT_FALSE(grid.SetColCount(1001));
  EXPECT_EQ(grid.ColCount(), 2);
}

TEST(GridHtml, WidthsOfTheTableAndItsColumns) {
  struct Case {
    int tableWidth, tableHeight, firstWidth, width;
    const char* tag;
    const char* firstCell;
    const char* secondCell;
  };
  // With FTableWidth 0 the table width is the sum of the column widths, and the first column falls
  // back to FColWidth when FFirstColWidth is 0: 100 + 3 × 50 = 250, or 4 × 50 = 200. If that sum
  // is 0 the width is 100%. FTableHeight 0 gives height 100% and -1 drops the attribute.
  const Case cases[] = {
      {0, 0, 100, 50, R"(<table width="250" height="100%" border)", R"(<td Width="100" bgcolor)", R"(<td Width="50" bgcolor)"},
      {0, -1, 0, 50, R"(<table width="200" border)", R"(<td Width="50" bgcolor)", R"(<td Width="50" bgcolor)"},
      {0, 30, 100, 0, R"(<table width="100" height="30" border)", R"(<td Width="100" bgcolor)", R"(<td bgcolor)"},
      {-1, -1, 0, 0, R"(<table border)", R"(<td bgcolor)", R"(<td bgcolor)"},
      {0, -1, 0, 0, R"(<table width="100%" border)", R"(<td bgcolor)", R"(<td bgcolor)"},
      {640, -1, 0, 0, R"(<table width="640" border)", R"(<td bgcolor)", R"(<td bgcolor)"},
      {0, -1, INT_MAX, INT_MAX, R"(<table width="8589934588" border)", R"(<td Width="2147483647" bgcolor)",
       R"(<td Width="2147483647" bgcolor)"},
  };
  for (const Case& c : cases) {
    TGridHtml grid = Loaded("2#4\na\nb\nc\nd\ne\nf\ng\nh");
    // The INT_MAX case shows the sum is formed without int overflow: 4 × 2147483647 = 8589934588.
    grid.FTableWidth = c.tableWidth;
    grid.FTableHeight = c.tableHeight;
    grid.FFirstColWidth = c.firstWidth;
    grid.FColWidth = c.width;
    const Lines& lines = grid.RenderTable();
    EXPECT_EQ(lines[0].rfind(c.tag, 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].rfind(c.firstCell, 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind(c.secondCell, 0), 0u) << lines[3];
    EXPECT_EQ(lines[8].rfind("<td bgcolor", 0), 0u) << "only the first row carries widths: " << lines[8];
  }
}

TEST(GridHtml, CellsAreTextNeverMarkup) {
  const std::pair<const char*, const char*> cells[] = {
      {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
      {R"(<img src=x onerror="run">)", "&lt;img src=x onerror=&quot;run&quot;&gt;"},
      {"</td></tr></table><script>", "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;"},
      {"R&D, a&&b, &unknown; &#;", "R&amp;D, a&amp;&amp;b, &amp;unknown; &amp;#;"},
      {"1&nbsp;000 &copy 2005 &#8470;5 &#x41; &lt;", "1&nbsp;000 &copy 2005 &#8470;5 &#x41; &lt;"},
  };
  for (const auto& [cell, shown] : cells) {
    TGridHtml grid;
    ASSERT_EQ(grid.LoadFromLines({"1#1", cell}, "t.txt"), "");
    // Markup characters and quotes are escaped. An ampersand is escaped unless it starts a known
    // named entity or a numeric reference, and a known name counts even without a semicolon, as
    // &copy shows. &unknown; and &#; are escaped.
    EXPECT_EQ(grid.RenderTable()[2], std::string(R"(<td bgcolor="#CCCCCC">)") + shown + "</td>") << cell;
  }
  TGridHtml grid = Loaded("1#1\nx");
  // Colour fields are escaped in the attribute just as cells are.
  grid.FOddColor = R"(red"><script>)";
  EXPECT_EQ(grid.RenderTable()[2], R"(<td bgcolor="red&quot;&gt;&lt;script&gt;">x</td>)");
}

TEST(GridHtml, ARowOutsideTheTableIsAnErrorNamingIt) {
  TGridHtml grid = Loaded("2#3\na\nb\nc\nd\ne\nf");
  for (const int index : {-1, 2, INT_MAX}) {
    try {
      grid.Row(index);
      ADD_FAILURE() << index;
    } catch (const EError& error) {
      // The message gives the requested index and the size as rows,columns, here 2,3.
      EXPECT_EQ(Utf8(error.what()), "Ошибка при обращение к таблице.\r\nСтрока: " + std::to_string(index) +
                                        ". Размер таблицы: 2,3");
    }
  }
}

TEST(GridHtml, ATableWithoutCellsRendersNothing) {
  TGridHtml grid;
  EXPECT_TRUE(grid.RenderTable().empty());
  ASSERT_TRUE(grid.SetRowCount(3));
  // Three rows without columns still render no lines.
  EXPECT_TRUE(grid.RenderTable().empty());
}

}  // namespace
}  // namespace kv
