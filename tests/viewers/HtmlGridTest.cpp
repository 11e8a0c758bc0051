/*
 * Checks TskHtmlGrid, a form control that shows a table file as HTML. The fixture writes table
 * files into a temporary course, and each test builds a form whose [table] section takes that
 * test's keys. The tests read the generated table lines, the page and plain text, and the reported
 * messages. They also cover refused loads and sizes, scroll-bar stability on reloads, and the
 * state dump.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include "TestSupport.h"
#include "app/StateDump.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "viewers/PageEngine.h"
#include "util/Cp1251.h"
#include "viewers/skHtmlGrid.h"

namespace kv {
namespace {

// A form with one HTML table; `keys` are the table's section.
class HtmlGridTest : public ::testing::Test {
 protected:
  void Build(const std::string& keys) {
    // A table file begins with a "count#count" header followed by one cell per line. The header's
    // product must match the number of cell lines: short.txt declares 2#2 yet has only 3 cells.
    // planets.txt is written in CP1251.
    course.Write("data/planets.txt", Utf8ToCp1251("2#2\r\nПланета\r\nМасса\r\nЗемля\r\n<b>1</b> & &nbsp;\r\n"));
    course.Write("data/short.txt", "2#2\r\na\r\nb\r\nc\r\n");
    course.Write("demo.txt", "[demo]\r\ntype=form\r\nwidth=600\r\nheight=400\r\n"
                             "[table]\r\ntype=html_grid\r\nleft=0\r\ntop=0\r\n" + keys);
    stract.Build();
    grid = qobject_cast<TskHtmlGrid*>(stract.GetControl("table"));
    ASSERT_TRUE(grid);
  }
  std::string Page() const { return FromQString(grid->PageText()); }
  // The plain text is decoded from CP1251, so it can be compared with UTF-8 literals.
  std::string Shown() const { return Cp1251ToUtf8(grid->PlainText()); }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  TSkStract stract{&form, "demo.txt"};
  TskHtmlGrid* grid = nullptr;
};

TEST_F(HtmlGridTest, TheTableIsDrawnOnceEveryKeyIsRead) {
  // The file comes first; the keys after it still shape the table drawn.
  Build("load=data\\planets.txt\r\ncolor_noteven=#FFEEAA\r\nwidth_one_row=100\r\nwidth_row=50\r\n"
        "size_bordur=2\r\nwidth=300\r\nheight=200\r\n");
  EXPECT_EQ(grid->size(), QSize(300, 200));
  ASSERT_EQ(grid->TableLines().size(), 10u);
  // Table width 150 is width_one_row 100 for the first column plus width_row 50 for the second,
  // and size_bordur supplies the cellspacing. The ten lines are the table tag, two rows of a row
  // tag, two cells and a close, and the closing table.
  EXPECT_EQ(grid->TableLines()[0], R"(<table width="150" height="100%" border="0" cellpadding="5" cellspacing="2">)");
  EXPECT_EQ(grid->TableLines()[2], R"(<td Width="100" bgcolor="#FFEEAA">)" + Utf8ToCp1251("Планета") + "</td>");
  EXPECT_NE(Page().find("cellspacing=\"2\""), std::string::npos) << Page();
  // A cell's markup is shown as its text.
  EXPECT_NE(Shown().find("Земля"), std::string::npos) << Shown();
  // Markup inside a cell is escaped, so it shows as literal text.
  EXPECT_NE(Shown().find("<b>1</b> &"), std::string::npos) << Shown();
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(HtmlGridTest, ACentredTableStandsInAFullSizeCell) {
  Build("load=data\\planets.txt\r\ncenter=1\r\n");
  EXPECT_EQ(Page().rfind(R"(<table width="100%" height="100%" border="0"><tr><td><div align="center">)", 0), 0u)
      << Page();
  // The inner table keeps the default cellspacing of 1.
  EXPECT_NE(Page().find("cellspacing=\"1\">\r\n<tr>"), std::string::npos);
}

TEST_F(HtmlGridTest, SizesFromTheDescriptionGiveABlankTable) {
  Build("line=2\r\nrow=3\r\ncolor_line=0\r\n");
  ASSERT_EQ(grid->Model().RowCount(), 2);
  ASSERT_EQ(grid->Model().ColCount(), 3);
  // With no file, line and row size an empty model whose cells each hold one space. Index 3 is the
  // second cell of the first row.
  EXPECT_EQ(grid->TableLines()[3], R"(<td bgcolor="#FFFFFF"> </td>)");
}

TEST_F(HtmlGridTest, BadTablesAreSaidAndTheTableShownStays) {
  Build("load=data\\planets.txt\r\n");
  const std::vector<std::string> before = grid->TableLines();
  const QString page = grid->PageText();
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"data\\short.txt", "Таблица data\\short.txt: в заголовке 2#2, а строк с ячейками только 3 из 4."},
      {"data\\missing.txt", "Не найден файл"},
  };
  for (const Case& c : cases) {
    messages.Messages.clear();
    grid->LoadTable(c.file);
    ASSERT_EQ(messages.Messages.size(), 1u) << c.file;
    EXPECT_NE(messages.Messages[0].find(c.says), std::string::npos) << messages.Messages[0];
    // A refused load reports exactly one message and leaves both the generated lines and the page
    // as they were.
    EXPECT_EQ(grid->TableLines(), before);
    EXPECT_EQ(grid->PageText(), page);
  }
}

TEST_F(HtmlGridTest, AbsurdSizesAreReportedAndRefused) {
  Build("line=100000\r\nrow=100000\r\n");
  EXPECT_EQ(grid->Model().RowCount(), 100000);
  // The rows are taken but the columns stay 0, so no table is built.
  EXPECT_EQ(grid->Model().ColCount(), 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("Таблица table: размер 100000#100000 не годится"), std::string::npos)
      << messages.Messages[0];
}

// Counts the resizes of a widget.
class TResizes : public QObject {
 public:
  int Count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    // Returns false so each event still reaches the widget.
    Count += event->type() == QEvent::Resize;
    return false;
  }
};

TEST_F(HtmlGridTest, ALongTableShownAgainKeepsItsScrollBar) {
  std::string table = "200#2\r\n";
  // 200 rows cannot fit a 200-pixel view, so a scroll bar must appear.
  for (int i = 0; i < 400; ++i) table += "cell\r\n";
  course.Write("long.txt", table);
  Build("load=long.txt\r\nwidth=300\r\nheight=200\r\n");
  form.show();
  QApplication::processEvents();
  ASSERT_GT(grid->MaxPosition(), 0);
  // The bar going and coming back would lay the table out again each time.
  TResizes resizes;
  grid->Engine().Surface()->installEventFilter(&resizes);
  grid->LoadTable("long.txt");
  QApplication::processEvents();
  // Any resize here would mean the bar vanished and returned while the same table was reloaded.
  EXPECT_EQ(resizes.Count, 0);
  EXPECT_GT(grid->MaxPosition(), 0);
  // A short table then takes the bar away.
  grid->LoadTable("data/short.txt");
  grid->LoadTable("data/planets.txt");
  QApplication::processEvents();
  EXPECT_EQ(grid->MaxPosition(), 0);
  EXPECT_GT(resizes.Count, 0);
}

TEST_F(HtmlGridTest, TheDumpCarriesTheTableBesidesTheView) {
  // line=1 and row=1 come after the load, so the dumped table has a single cell.
  Build("load=data\\short.txt\r\nline=1\r\nrow=1\r\n");
  for (const QJsonValue& window : DumpState()["windows"].toArray())
    for (const QJsonValue& value : window.toObject()["objects"].toArray()) {
      const QJsonObject object = value.toObject();
      if (object["name"] != "table") continue;
      EXPECT_EQ(object["html"].toString(),
                "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">\r\n<tr>\r\n"
                "<td bgcolor=\"#CCCCCC\"> </td>\r\n</tr>\r\n</table>\r\n");
      EXPECT_EQ(object["text"].toString().trimmed(), "");
      return;
    }
  // Reached only when no dumped object is named "table", because a match returns early.
  ADD_FAILURE() << "no table in the dump";
}

}  // namespace
}  // namespace kv
