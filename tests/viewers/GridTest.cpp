/*
 * Checks the grid control built from a form description. It covers the default size and header
 * layout, the colours and fonts ShadeOf chooses per cell, and header painting while scrolling. It
 * also covers resizing by dragging header edges, loading table files, printing and the state dump.
 * Build writes two table files and a form with a grid section, appends any extra keys and builds
 * the form through the interpreter, and messages the grid raises are captured for the checks.
 * Cells are kept as Windows-1251 bytes, so comparisons convert the UTF-8 literals first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QScrollBar>

#include "TestSupport.h"
#include "app/StateDump.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "util/Cp1251.h"
#include "viewers/PageEngine.h"
#include "viewers/PrintHooks.h"
#include "viewers/TableFile.h"
#include "viewers/skGrid.h"
#include "viewers/uHTMLEx.h"

namespace kv {
namespace {

// A grid on a form; `keys` add to the grid's section.
class GridTest : public ::testing::Test {
 protected:
  void Build(const std::string& keys = "") {
    // Three rows of three cells: a header row, then two planet rows.
    course.Write("planets.txt",
                 Utf8ToCp1251("3#3\r\nПланета\r\nРадиус\r\nСпутники\r\nЗемля\r\n6371\r\n1\r\nМарс\r\n3390\r\n2\r\n"));
    // Its header asks for six cells but gives only five, for the error test.
    course.Write("short.txt", "2#3\r\na\r\nb\r\nc\r\nd\r\ne\r\n");
    course.Write("demo.txt", Utf8ToCp1251("[demo]\r\ntype=form\r\nwidth=600\r\nheight=400\r\n"
                                          "[grid]\r\ntype=grid\r\nleft=0\r\ntop=0\r\n" + keys));
    stract.Build();
    grid = qobject_cast<TSkGrid*>(stract.GetControl("grid"));
    ASSERT_TRUE(grid);
  }
  // at() throws on a row out of range instead of reading past the table.
  std::vector<std::string> Row(int row) const { return grid->Cells().at(row); }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  TSkStract stract{&form, "demo.txt"};
  TSkGrid* grid = nullptr;
};

TEST_F(GridTest, StartsAsAStringGridDoes) {
  Build();
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->ColumnCount(), 5);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->FixedColumns(), 1);
  // Without a load the grid has five rows and five columns, one fixed of each, and a 320 by 120
  // size.
  EXPECT_EQ(grid->size(), QSize(320, 120));
  EXPECT_FALSE(grid->showGrid());
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  // Until a colour is set the grid draws as grids do: headers in the button colour, fonts its own.
  EXPECT_FALSE(grid->CustomDraw());
  EXPECT_EQ(grid->ShadeOf(0, 2).Brush, grid->palette().color(QPalette::Button));
  // An invalid brush means the cell is left to the grid's own painting.
  EXPECT_FALSE(grid->ShadeOf(2, 2).Brush.isValid());
}

TEST_F(GridTest, ColoursAndFontsOfTheDescriptionChooseEachCellsLook) {
  // Both the # and the $ prefix are read here. font_fix gives family, point size, colour and b for
  // bold, while font_cell gives only family and size.
  Build("color_fix=#FF0000\r\ncolor_even=#0000FF\r\ncolor_noteven=$00FF00\r\n"
        "font_fix=Serif*14*#00FF00*b\r\nfont_cell=Sans*9\r\n");
  ASSERT_TRUE(grid->CustomDraw());
  EXPECT_TRUE(grid->StripeRows());
  const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);
  struct Case {
    int row, column;
    QColor brush;
    bool fixedFont;
  };
  // Row 0 and column 0 are fixed and red. Among ordinary cells, odd rows take color_noteven and
  // even rows color_even, as rows 1 and 2 show.
  const Case byRows[] = {{0, 3, red, true}, {3, 0, red, true}, {1, 1, green, false}, {2, 1, blue, false}, {2, 3, blue, false}};
  for (const Case& c : byRows) {
    const TSkGrid::TCellShade shade = grid->ShadeOf(c.row, c.column);
    EXPECT_EQ(shade.Brush, c.brush) << c.row << "," << c.column;
    EXPECT_EQ(shade.Font.Font.pointSize(), c.fixedFont ? 14 : 9) << c.row << "," << c.column;
    EXPECT_EQ(shade.Font.Font.bold(), c.fixedFont);
  }
  EXPECT_EQ(grid->FixFont().Color, green);
  EXPECT_EQ(grid->FixFont().Font.family(), "Serif");
  EXPECT_EQ(grid->CellFont().Font.family(), "Sans");
}

TEST_F(GridTest, StripesByColumnFollowTheColumn) {
  // With draw_line=0 the stripes follow columns: column 1 takes color_noteven in every row and
  // column 2 takes color_even.
  Build("color_even=#0000FF\r\ncolor_noteven=#00FF00\r\ndraw_line=0\r\n");
  EXPECT_FALSE(grid->StripeRows());
  EXPECT_EQ(grid->ShadeOf(1, 1).Brush, QColor(0, 255, 0));
  EXPECT_EQ(grid->ShadeOf(2, 1).Brush, QColor(0, 255, 0));
  EXPECT_EQ(grid->ShadeOf(1, 2).Brush, QColor(0, 0, 255));
  // The fixed colour left unset: the headers look as they would without colours.
  EXPECT_EQ(grid->ShadeOf(0, 1).Brush, grid->palette().color(QPalette::Button));
}

TEST_F(GridTest, TheHeaderColumnKeepsItsWidthWhenTheOthersChange) {
  Build("width_fix=100\r\nwidth_cell=50\r\nload=planets.txt\r\n");
  EXPECT_EQ(grid->columnWidth(0), 100);
  EXPECT_EQ(grid->columnWidth(1), 50);
  EXPECT_EQ(grid->columnWidth(2), 50);
  // Only the non-fixed columns follow the new width.
  grid->SetCellWidth(70);
  EXPECT_EQ(grid->columnWidth(0), 100);
  EXPECT_EQ(grid->columnWidth(2), 70);
}

TEST_F(GridTest, HeadersStayInPlaceWhileTheCellsScrollUnderThem) {
  // Both stripe colours are blue, so every ordinary cell is blue whichever way the stripes run.
  Build("color_fix=#FF0000\r\ncolor_even=#0000FF\r\ncolor_noteven=#0000FF\r\n");
  grid->SetSize(60, 30);
  form.show();
  // Scrolled to the far corner, the ordinary cells under the header row and column have moved, yet
  // the headers are still drawn along the top and left of the viewport.
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  const QImage shot = grid->viewport()->grab().toImage();
  const QColor red(255, 0, 0), blue(0, 0, 255);
  EXPECT_EQ(shot.pixelColor(100, 5), red);   // the header row, over a scrolled column
  EXPECT_EQ(shot.pixelColor(5, 100), red);   // the header column, over a scrolled row
  EXPECT_EQ(shot.pixelColor(5, 5), red);     // their corner
  EXPECT_EQ(shot.pixelColor(100, 100), blue);
}

TEST_F(GridTest, EdgesBetweenHeaderCellsAreDraggedToResize) {
  Build();
  form.show();
  QWidget* area = grid->viewport();
  auto drag = [area](QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, area->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    QApplication::sendEvent(area, &move);
    QApplication::sendEvent(area, &release);
  };
  // Columns start 64 pixels wide, so the edge after column 1 lies at x = 128. Dragging it 30
  // pixels right gives 64 + 30 = 94.
  drag({128, 10}, {158, 10});  // the edge after column 1, in the header row
  EXPECT_EQ(grid->columnWidth(1), 94);
  // Rows start 24 pixels high, so the edge after row 1 lies at y = 48. Dragging it 10 up gives 14.
  drag({20, 48}, {20, 38});    // the edge after row 1, in the header column
  EXPECT_EQ(grid->rowHeight(1), 14);
  drag({100, 60}, {150, 60});  // among ordinary cells nothing is resized
  EXPECT_EQ(grid->columnWidth(1), 94);
  EXPECT_EQ(grid->columnWidth(0), 64);
}

TEST_F(GridTest, LoadsATableFileWithItsFirstRowAndColumnAsHeaders) {
  Build("load=planets.txt\r\n");
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->ColumnCount(), 3);
  // Row 1 is the first data row, and its header cell is compared as Windows-1251 bytes.
  EXPECT_EQ(Row(1), (std::vector<std::string>{Utf8ToCp1251("Земля"), "6371", "1"}));
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->FixedColumns(), 1);
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(GridTest, ATableOfOneRowOrColumnKeepsItOutOfTheHeaders) {
  Build();
  struct Case {
    int rows, columns, fixedRows, fixedColumns;
  };
  // A table with one row has no fixed row and one with one column has no fixed column, so no table
  // becomes all header. Two by two keeps one of each.
  const Case cases[] = {{1, 3, 0, 1}, {3, 1, 1, 0}, {1, 1, 0, 0}, {2, 2, 1, 1}};
  for (const Case& c : cases) {
    TTableFile table{c.rows, c.columns, std::vector<std::string>(std::size_t(c.rows) * c.columns, "x")};
    grid->SetTable(table);
    EXPECT_EQ(grid->FixedRows(), c.fixedRows) << c.rows << "#" << c.columns;
    EXPECT_EQ(grid->FixedColumns(), c.fixedColumns) << c.rows << "#" << c.columns;
    EXPECT_EQ(grid->Cells(), std::vector<std::vector<std::string>>(c.rows, std::vector<std::string>(c.columns, "x")));
  }
}

TEST_F(GridTest, ABadTableFileIsNamedAndTheGridKeepsItsCells) {
  Build("load=planets.txt\r\n");
  // short.txt fails its header check. The grid reports the file and the count and keeps the three
  // planet rows.
  grid->LoadFile("short.txt");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Таблица short.txt: "), std::string::npos) << messages.Messages[0];
  EXPECT_NE(messages.Messages[0].find("только 5 из 6"), std::string::npos) << messages.Messages[0];
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(Row(2)[0], Utf8ToCp1251("Марс"));

  // A missing file: the pack's word for it, and the grid as it was.
  messages.Messages.clear();
  grid->LoadFile("missing.txt");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("missing.txt"), std::string::npos) << messages.Messages[0];
  EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(GridTest, PrintsPagesOfColumnsInTheCellFont) {
  // print_column=1 puts one data column in each table, and font_cell sets the default font of the
  // printed page.
  Build("load=planets.txt\r\ncolor_fix=#FF0000\r\nprint_column=1\r\nfont_cell=Serif*11\r\n");
  grid->SetCell(2, 2, "<i>2</i>");
  grid->SetCell(1, 1, "");
  std::vector<std::string> pages;
  std::string shown;
  QFont font;
  // The preview handler receives the hidden view holding the prepared page. The handlers are reset
  // right after so that other tests see no preview hook.
  SetPrintHandlers([&](QWidget*, THtmlEx& view, bool printMenu) {
    EXPECT_FALSE(printMenu);
    EXPECT_TRUE(view.isHidden());
    pages.push_back(view.PageText().toStdString());
    shown = view.PlainText();
    font = view.Engine().DefaultFont();
  }, nullptr);
  stract.RunCommandString("grid_print*grid");
  SetPrintHandlers(nullptr, nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];
  // One data column to a table, each after the planets' names.
  const std::string secondTable =
      "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">\r\n"
      "  <tr>\r\n     <td bgcolor=\"#FF0000\">\r\nПланета\r\n      </td>\r\n"
      "     <td bgcolor=\"#FF0000\">\r\nСпутники\r\n      </td>\r\n  </tr>\r\n"
      "  <tr>\r\n     <td bgcolor=\"#FF0000\">\r\nЗемля\r\n      </td>\r\n     <td>\r\n1\r\n      </td>\r\n  </tr>\r\n"
      "  <tr>\r\n     <td bgcolor=\"#FF0000\">\r\nМарс\r\n      </td>\r\n     <td>\r\n&lt;i&gt;2&lt;/i&gt;\r\n      </td>\r\n  </tr>\r\n"
      "</table><p>\r\n</body>";
  EXPECT_NE(page.find(secondTable), std::string::npos) << page;
  EXPECT_NE(page.find("Радиус"), std::string::npos);
  // The page shows the markup of a cell as text, and an empty cell as a blank.
  EXPECT_NE(shown.find("<i>2</i>"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("&nbsp"), std::string::npos) << shown;
  EXPECT_EQ(font.family(), "Serif");
  EXPECT_EQ(font.pointSize(), 11);
}

TEST_F(GridTest, APrintoutTooLargeToLayOutIsRefused) {
  Build();
  // 1000 × 101 = 101000 cells is too many to lay out, so no preview is made and the message gives
  // that count.
  grid->SetSize(1000, 101);
  bool previewed = false;
  SetPrintHandlers([&](QWidget*, THtmlEx&, bool) { previewed = true; }, nullptr);
  stract.RunCommandString("grid_print*grid");
  SetPrintHandlers(nullptr, nullptr);
  EXPECT_FALSE(previewed);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("101000"), std::string::npos) << messages.Messages[0];
}

TEST_F(GridTest, TheDumpGivesEveryRowAndTheHeaders) {
  Build("load=planets.txt\r\n");
  QJsonObject dumped;
  // DumpState lists windows, each with its objects, and the grid is found by its name.
  for (const QJsonValue window : DumpState()["windows"].toArray())
    for (const QJsonValue object : window["objects"].toArray())
      if (object["name"] == "grid") dumped = object.toObject();
  ASSERT_FALSE(dumped.isEmpty());
  EXPECT_EQ(dumped["type"], "grid");
  const QJsonArray cells = dumped["cells"].toArray();
  ASSERT_EQ(cells.size(), 3);
  // The dump gives cells as UTF-8 text, header row included.
  EXPECT_EQ(cells[0].toArray(), (QJsonArray{"Планета", "Радиус", "Спутники"}));
  EXPECT_EQ(cells[2].toArray(), (QJsonArray{"Марс", "3390", "2"}));
  EXPECT_EQ(dumped["fixed"].toObject(), (QJsonObject{{"rows", 1}, {"columns", 1}}));
}

}  // namespace
}  // namespace kv
