/*
 * Tests the print preview. First come the pure layout helpers: zoom of each mode, fit zooms, page
 * placement, and zoom and print-scale steps. Then come label templates and page ranges. Next is a
 * preview window built from a written form description over a loaded HTML view and driven by
 * script commands. Last is the go-to-page dialog. The window tests share a fixture that writes the
 * description before each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollArea>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skLabels.h"
#include "interpreter/skUseStract.h"
#include "print/Gopage.h"
#include "print/LabelTemplate.h"
#include "print/PageRange.h"
#include "print/PreviewForm.h"
#include "print/PreviewLayout.h"
#include "print/PrintStatusForm.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "viewers/uHTMLEx.h"

namespace kv {
namespace {

TEST(PreviewLayoutTest, ZoomOfEachMode) {
  const struct {
    int Mode;
    double Zoom;
  } cases[] = {{0, 0.4}, {1, 0.6}, {2, 1.7}, {3, 0.25}, {4, 0.5}, {5, 0.75}, {6, 1},  {7, 1.25},
               {8, 1.5}, {9, 2},   {10, 3}, {11, 4},    {12, 1},   {-1, 1}};
  // Modes 0 to 2 take the three zooms passed in, in the order second, first, third (0.4, 0.6,
  // 1.7). Modes 3 to 11 are fixed steps from 0.25 to 4. Mode 12 and an unknown mode both give 1.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ZoomOfMode(c.Mode, 0.6, 0.4, 1.7), c.Zoom) << c.Mode;
}

TEST(PreviewLayoutTest, FitsLeaveAMarginOfTwenty) {
  const TSheet a4{4960, 7016, 600, 600};  // 8.27 by 11.69 inches
  // The zoom is the client width less twenty, in inches at 96 dpi, over the page width in inches.
  // Here 796 / 96 = 8.29 against 4960 / 600 = 8.27, a zoom of about 1.003.
  EXPECT_DOUBLE_EQ(FitWidthZoom(816, 96, a4), 796.0 / 96 / (4960.0 / 600));
  // The same rule applies on the height: 600 / 96 = 6.25 inches against 11.69, about 0.535.
  EXPECT_DOUBLE_EQ(FitHeightZoom(620, 96, a4), 600.0 / 96 / (7016.0 / 600));
  // A client area narrower than the margin still gives a page.
  EXPECT_GT(FitWidthZoom(5, 96, a4), 0);
}

TEST(PreviewLayoutTest, PagesLieCentredOrTenFromTheEdge) {
  const TSheet sheet{600, 800, 100, 100};  // 6 by 8 inches
  const struct {
    double Zoom;
    bool Two;
    int ClientW, ClientH;
    TBox Inner, Page1, Page2;
  } cases[] = {
      // Smaller than the client area: centred, the desk fills the area less one.
      {0.5, false, 800, 600, {0, 0, 799, 599}, {399 - 144, 299 - 192, 288, 384}, {}},
      {0.5, true, 800, 600, {0, 0, 799, 599}, {399 - 298, 299 - 192, 288, 384}, {399 - 298 + 308, 299 - 192, 288, 384}},
      // Larger: 10 from the desk's edges, the desk as large as the pages and their margins.
      {1, false, 400, 300, {0, 0, 596, 788}, {10, 10, 576, 768}, {}},
      {1, true, 400, 300, {0, 0, 1192, 788}, {10, 10, 576, 768}, {606, 10, 576, 768}},
  };
  for (const auto& c : cases) {
    // At zoom 0.5 and 96 dpi, a 6 by 8 inch sheet is 288 by 384 pixels. Centred in an 800 by 600
    // area, its left is 399 - 144. With two pages, the pair spans 288 + 20 + 288 = 596, so it
    // starts at 399 - 298. At zoom 1, a 576-wide page no longer fits, so the desk grows to 576 +
    // 20, or 2 * 576 + 40 for two pages.
    const TPreviewPlacement placed = PlacePages(c.Zoom, 96, sheet, c.Two, c.ClientW, c.ClientH);
    const auto same = [](const TBox& a, const TBox& b) {
      return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
    };
    EXPECT_TRUE(same(placed.Inner, c.Inner)) << c.Zoom << c.Two << " inner " << placed.Inner.Width << "x" << placed.Inner.Height;
    EXPECT_TRUE(same(placed.Page1, c.Page1)) << c.Zoom << c.Two << " page1 " << placed.Page1.Left << "," << placed.Page1.Top;
    if (c.Two) EXPECT_TRUE(same(placed.Page2, c.Page2)) << c.Zoom << " page2 " << placed.Page2.Left;
  }
}

TEST(PreviewLayoutTest, ZoomToolStepsAndItsLimits) {
  double zoom = 1;
  for (int click = 0; click < 10; ++click) zoom = ZoomToolStep(zoom, true);
  // Each enlarging click multiplies by 1.25, so ten clicks give 1.25^10, about 9.31.
  EXPECT_NEAR(zoom, 9.31, 0.01);
  // Refused only once the zoom has reached 20: it may end a little above.
  EXPECT_NEAR(ZoomToolStep(19.9, true), 24.875, 1e-9);
  EXPECT_DOUBLE_EQ(ZoomToolStep(20, true), 20);
  // Shrinking divides by 1.25, taking 1 to 0.8. It is refused once the zoom is down to 0.1.
  EXPECT_DOUBLE_EQ(ZoomToolStep(0.1, false), 0.1);
  EXPECT_DOUBLE_EQ(ZoomToolStep(1, false), 0.8);
}

TEST(PreviewLayoutTest, PrintScaleStopsNearItsLimits) {
  const auto percents = [](bool enlarge) {
    std::vector<long> shown;
    double scale = 1;
    for (int click = 0; click < 8; ++click) {
      const double next = PrintScaleStep(scale, enlarge);
      if (next == scale) break;
      scale = next;
      // The percent shown is 100 / scale, so enlarging lowers the scale. Scales 0.8 and 0.64 show
      // as 125 and 156; after that the step returns the scale unchanged and the loop stops.
      shown.push_back(std::lround(100 / scale));
    }
    return shown;
  };
  EXPECT_EQ(percents(true), (std::vector<long>{125, 156}));
  // Shrinking multiplies the scale by 1.25 each time: 1.25, 1.5625, 1.95, then 2.44. These show as
  // 80, 64, 51 and 41 before the next step is refused.
  EXPECT_EQ(percents(false), (std::vector<long>{80, 64, 51, 41}));
}

TEST(LabelTemplateTest, FillsTheDirectives) {
  const struct {
    const char* Template;
    std::vector<TLabelArgument> Arguments;
    const char* Text;
  } cases[] = {
      {"Page %d of %d", {3LL, 12LL}, "Page 3 of 12"},
      {"%f", {47.5}, "47.500000"},
      {"%.0f", {46.875}, "47"},
      {"%.2f%%", {125.0}, "125.00%"},
      {"%d", {99.9}, "99"},
      {"%s", {5LL}, "5"},
      // What does not fit stands as written.
      {"%d and %d", {1LL}, "1 and %d"},
      {"%x %d", {7LL}, "%x 7"},
      {"end %", {1LL}, "end %"},
      {"%.99f", {1.0}, "1.00000000000000000000"},
  };
  // %d takes an integer or truncates a double (99.9 gives 99), %s prints an integer as digits, and
  // %% is a percent sign. An unknown directive such as %x stays as written and takes no argument,
  // as does a directive left without an argument. A precision above 20 gives 20 places.
  for (const auto& c : cases) EXPECT_EQ(FormatLabel(c.Template, c.Arguments), c.Text) << c.Template;
}

TEST(PageRangeTest, ChosenPagesAndWrittenRanges) {
  EXPECT_EQ(ChosenPages(TPageSet::Odd, 5), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(ChosenPages(TPageSet::Even, 5), (std::vector<int>{2, 4}));
  // From and to are clipped to the page count, so 2 to 9 of 5 pages gives 2 to 5. A from past the
  // to gives nothing.
  EXPECT_EQ(ChosenPages(TPageSet::All, 5, 2, 9), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(ChosenPages(TPageSet::All, 5, 4, 2).empty());
  EXPECT_TRUE(ChosenPages(TPageSet::Even, 1).empty());
  const std::optional<TPageSpan> span = PageSpanOf(" 2 - 4 ");
  ASSERT_TRUE(span);
  EXPECT_EQ(span->From, 2);
  EXPECT_EQ(span->To, 4);
  // Spaces around the numbers are allowed. Both numbers must be present and plain decimal, a
  // leading dash is refused, and a number too large to hold is refused.
  for (const char* bad : {"", "2", "a-b", "-3", "2-", "0x2-3", "1-99999999999"}) EXPECT_FALSE(PageSpanOf(bad)) << bad;
}

// Defines the form and a pop-up menu whose three captions run the three print commands. It also
// defines a 40-pixel top bar that the buttons below sit on.
constexpr const char* kDescription =
    "[print_form]\r\ntype=form\r\nwidth=700\r\nheight=500\r\n"
    "[menu_double]\r\ntype=pop_menu\r\ncaption=a;b;c\r\naction=print_no_event;print_event;print_select\r\n"
    "[bar]\r\ntype=panel\r\nalign=top\r\nheight=40\r\n";

// Adds one 20 by 20 button per preview command, each named after the command it runs, placed 22
// pixels apart from 0 to 286. Then come the zoom box, the two labels whose captions are templates,
// and a scroll box filling the rest.
std::string Description() {
  std::string text = kDescription;
  int left = 0;
  for (const char* name : {"first_page", "prev_page", "next_page", "last_page", "goto_page", "fit_page", "fit_width_page",
                           "one_page", "two_page", "zoom_page", "move_page", "print_zoom", "num_page", "orient_page"}) {
    text += std::string("[") + name + "]\r\ntype=sp_button\r\nmaster=bar\r\nleft=" + std::to_string(left) +
            "\r\nwidth=20\r\nheight=20\r\naction=" + name + "\r\n";
    left += 22;
  }
  text += "[zoom]\r\ntype=combo_box\r\nmaster=bar\r\nleft=320\r\nwidth=100\r\naction=zoom\r\n";
  text += test::W("[label_number]\r\ntype=label\r\nmaster=bar\r\nleft=430\r\nwidth=120\r\ncaption=Стр. %d из %d\r\n");
  text += "[label_zoom]\r\ntype=label\r\nmaster=bar\r\nleft=560\r\nwidth=60\r\ncaption=%.0f\r\n";
  text += "[ScrollBox]\r\ntype=scroll_box\r\nalign=client\r\n";
  return text;
}

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { course.Write("struct_print.txt", Description()); }
  void TearDown() override {
    // The job-start hook and the PDF target are global, so resetting them keeps one test's cancel
    // hook or file out of the next.
    TPrnStatusForm::OnJobStart() = nullptr;
    SetPrintToFile("");
  }
  // A document of about `pages` pages.
  std::unique_ptr<TfrmPreviewForm> Open(int paragraphs, bool* abortedOut = nullptr) {
    view.resize(600, 400);
    view.LoadHtmlText(test::W(test::Repeat("<p style='font-size:40pt'>Строка текста</p>", paragraphs)));
    bool aborted = false;
    // The constructor lays the document out at once. Through aborted, it reports whether that
    // first layout was cancelled.
    auto window = std::make_unique<TfrmPreviewForm>(nullptr, view, aborted);
    if (abortedOut) *abortedOut = aborted;
    window->resize(700, 500);
    window->show();
    return window;
  }
  bool Enabled(TfrmPreviewForm& window, const char* name) { return window.Stract()->GetSpButton(name)->isEnabled(); }
  void Run(TfrmPreviewForm& window, const char* command) { window.Stract()->RunCommandString(command); }

  test::TTempCourse course;
  test::TMessageCapture messages;
  THtmlEx view{nullptr};
};

TEST_F(PreviewWindowTest, OnePageDisablesEveryPageButton) {
  auto window = Open(1);
  ASSERT_EQ(window->PageCount(), 1);
  for (const char* name : {"first_page", "prev_page", "next_page", "last_page", "goto_page"})
    EXPECT_FALSE(Enabled(*window, name)) << name;
  // The caption template is filled with the current page, counted from one, and the page count.
  EXPECT_EQ(window->Stract()->GetLabel("label_number")->text().toStdString(), "Стр. 1 из 1");
}

TEST_F(PreviewWindowTest, PageButtonsAtTheEnds) {
  auto window = Open(40);
  const int count = window->PageCount();
  ASSERT_GT(count, 2);
  EXPECT_TRUE(Enabled(*window, "next_page"));
  EXPECT_FALSE(Enabled(*window, "prev_page"));
  Run(*window, "last_page");
  // Page() counts from zero, so the last page is count - 1. A move past either end leaves the page
  // where it is.
  EXPECT_EQ(window->Page(), count - 1);
  Run(*window, "next_page");
  EXPECT_EQ(window->Page(), count - 1);
  EXPECT_FALSE(Enabled(*window, "next_page"));
  EXPECT_FALSE(Enabled(*window, "last_page"));
  EXPECT_TRUE(Enabled(*window, "first_page"));
  Run(*window, "first_page");
  Run(*window, "prev_page");
  EXPECT_EQ(window->Page(), 0);
}

TEST_F(PreviewWindowTest, FitWidthWhileTwoPagesShowsOne) {
  auto window = Open(40);
  Run(*window, "two_page");
  EXPECT_TRUE(window->TwoPages());
  EXPECT_EQ(window->ZoomMode(), kZoomManual);
  Run(*window, "fit_width_page");
  EXPECT_FALSE(window->TwoPages());
  EXPECT_EQ(window->ZoomMode(), kZoomPageWidth);
  // Fitting the width ends two-page view, and the one-page and fit-width buttons are both checked.
  EXPECT_TRUE(window->Stract()->GetSpButton("one_page")->isChecked());
  EXPECT_TRUE(window->Stract()->GetSpButton("fit_width_page")->isChecked());
  // The page fills the box's width less the margins.
  EXPECT_EQ(window->PageBox(0)->width() + 20, window->ScrollArea()->viewport()->width());
}

TEST_F(PreviewWindowTest, ZoomToolOnThePage) {
  auto window = Open(3);
  Run(*window, "zoom_page");
  // Index 6 of the zoom box is mode 6, a zoom of 1, so the tool's steps start from a known value.
  window->Stract()->GetComboBox("zoom")->setCurrentIndex(6);
  Run(*window, "zoom");
  EXPECT_DOUBLE_EQ(window->Zoom(), 1);
  // With the zoom tool active, a left press on a page enlarges by one step (1 to 1.25) and
  // switches to manual zoom. A right press shrinks by one step.
  window->PagePressed(QPoint(10, 10), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window->Zoom(), 1.25);
  EXPECT_EQ(window->ZoomMode(), kZoomManual);
  window->PagePressed(QPoint(10, 10), Qt::RightButton);
  EXPECT_DOUBLE_EQ(window->Zoom(), 1);
}

TEST_F(PreviewWindowTest, PrintScaleToolLaysOutAgain) {
  auto window = Open(3);
  const int pages = window->PageCount();
  Run(*window, "print_zoom");
  window->PagePressed(QPoint(10, 10), Qt::LeftButton);
  // With the print-scale tool, a left press enlarges the print by one step, a scale of 1 / 1.25 =
  // 0.8, and lays the document out again. Larger print cannot give fewer pages.
  EXPECT_DOUBLE_EQ(window->PrintScale(), 0.8);
  EXPECT_GE(window->PageCount(), pages);
}

TEST_F(PreviewWindowTest, ClosingInLandscapeLeavesPortrait) {
  auto window = Open(3);
  Run(*window, "orient_page");
  EXPECT_TRUE(window->Printer().Landscape());
  EXPECT_TRUE(window->Stract()->GetSpButton("orient_page")->isChecked());
  // Closing puts the printer back in portrait, whatever orientation the preview left.
  window->close();
  EXPECT_FALSE(window->Printer().Landscape());
}

TEST_F(PreviewWindowTest, CancellingTheFirstLayoutAbortsThePreview) {
  // The hook runs when the status form starts a layout job. The click is queued through a
  // zero-delay timer, so it lands once that form is running.
  TPrnStatusForm::OnJobStart() = [](TPrnStatusForm& status) {
    QTimer::singleShot(0, status.CancelButton(), &QPushButton::click);
  };
  bool aborted = false;
  auto window = Open(200, &aborted);
  EXPECT_TRUE(aborted);
}

TEST_F(PreviewWindowTest, CancelledOrientationKeepsThePages) {
  auto window = Open(3);
  const int pages = window->PageCount();
  // Cancelling as soon as the new layout starts undoes the orientation change: the printer, the
  // button and the page count stay as before.
  TPrnStatusForm::OnJobStart() = [](TPrnStatusForm& status) { status.Cancel(); };
  Run(*window, "orient_page");
  EXPECT_FALSE(window->Printer().Landscape());
  EXPECT_FALSE(window->Stract()->GetSpButton("orient_page")->isChecked());
  EXPECT_EQ(window->PageCount(), pages);
}

TEST_F(PreviewWindowTest, GoToPageFromTheScript) {
  auto window = Open(40);
  // The answers go in turn to each page question. An answer of 3 moves to index 2, non-numeric
  // text and a cancelled question leave the page alone, and 999 is held to the last page.
  const test::TScriptedAnswers answers({"3", "x", std::nullopt, "999"});
  Run(*window, "goto_page");
  EXPECT_EQ(window->Page(), 2);
  Run(*window, "goto_page");
  Run(*window, "goto_page");
  EXPECT_EQ(window->Page(), 2);
  Run(*window, "goto_page");
  EXPECT_EQ(window->Page(), window->PageCount() - 1);
}

TEST_F(PreviewWindowTest, UnknownCommandIsShown) {
  auto window = Open(1);
  Run(*window, "no_such*1");
  ASSERT_FALSE(messages.Messages.empty());
  // An unknown command is shown whole, argument included.
  EXPECT_EQ(messages.Messages.back(), "no_such*1");
}

// The pages of a PDF, as poppler counts them; -1 without poppler.
int PdfPages(const std::string& file) {
  // This needs pdfinfo on the path. The number after Pages: in its output is the count, and output
  // without that line gives 0.
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) return -1;
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(file)});
  info.waitForFinished();
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return 0;
}

TEST_F(PreviewWindowTest, PrintsTheChosenPagesIntoOnePdf) {
  auto window = Open(60);
  ASSERT_GE(window->PageCount(), 5);
  const int count = window->PageCount();
  const struct {
    const char* Command;
    std::optional<std::string> Range;
    int Pages;
  } cases[] = {
      {"print_no_event", std::nullopt, (count + 1) / 2},
      {"print_event", std::nullopt, count / 2},
      {"print_select", "2-4", 3},
      {"print_select", std::nullopt, count},
  };
  // Odd pages number (count + 1) / 2 and even pages count / 2. The range 2-4 gives 3 pages, and no
  // answer to the range question prints every page.
  for (const auto& c : cases) {
    const std::string file = course.Native() + "out.pdf";
    // Removing the old file first means a print that writes nothing cannot pass on the previous
    // case's PDF.
    std::remove(file.c_str());
    SetPrintToFile(file);
    const test::TScriptedAnswers answers({c.Range});
    Run(*window, c.Command);
    const int pages = PdfPages(file);
    // The skip comes after the first print has run, so printing is still exercised without
    // pdfinfo.
    if (pages < 0) GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pages, c.Pages) << c.Command;
  }
}

TEST_F(PreviewWindowTest, RangeBackwardsPrintsNothingAndSaysSo) {
  auto window = Open(40);
  const std::string file = course.Native() + "none.pdf";
  SetPrintToFile(file);
  const test::TScriptedAnswers answers({"4-2"});
  Run(*window, "print_select");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  ASSERT_FALSE(messages.Messages.empty());
  // A backward range is refused before any file is made, and the message carries the 4 in
  // brackets.
  EXPECT_NE(messages.Messages.back().find("(4)"), std::string::npos) << messages.Messages.back();
}

TEST_F(PreviewWindowTest, PdfThatCannotBeWrittenIsReported) {
  auto window = Open(1);
  // A folder that does not exist makes the PDF unwritable. With no range answer queued, the
  // failure is reported as the printer-not-found message.
  SetPrintToFile(course.Native() + "no/such/folder/out.pdf");
  const test::TScriptedAnswers answers({});
  Run(*window, "print_select");
  ASSERT_FALSE(messages.Messages.empty());
  EXPECT_NE(messages.Messages.back().find("Принтер не найден."), std::string::npos) << messages.Messages.back();
}

TEST(GoPageFormTest, EnterMovesAndEscapeCancels) {
  const struct {
    int Key;
    std::optional<int> Result;
  } cases[] = {{Qt::Key_Return, 4}, {Qt::Key_Escape, std::nullopt}};
  for (const auto& c : cases) {
    TGoPageForm dialog(nullptr, 2, 9);
    // The lambda is queued, so it runs inside the modal loop that Ask starts. It sets 4 and sends
    // the key to the number box: Return answers 4 and Escape answers no value.
    QTimer::singleShot(0, &dialog, [&dialog, key = c.Key] {
      dialog.PageNum()->setValue(4);
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(dialog.PageNum(), &press);
    });
    EXPECT_EQ(dialog.Ask(), c.Result) << c.Key;
  }
}

TEST(GoPageFormTest, NumberHeldToTheRange) {
  // A current page of 50 with 9 pages is held to 9, and the box runs from 1 to the page count.
  TGoPageForm dialog(nullptr, 50, 9);
  EXPECT_EQ(dialog.PageNum()->value(), 9);
  EXPECT_EQ(dialog.PageNum()->maximum(), 9);
  EXPECT_EQ(dialog.PageNum()->minimum(), 1);
}

}  // namespace
}  // namespace kv
