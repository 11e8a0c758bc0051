#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextTable>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "DesktopRecorder.h"
#include "PictureWindowTesting.h"
#include "TestSupport.h"
#include "controls/skLabels.h"
#include "pack/PackWriter.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/uUtils.h"
#include "viewers/FormModel.h"
#include "viewers/FormWidgets.h"
#include "viewers/TextBrowserEngine.h"
#include "viewers/PageBounds.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

using test::W;
using TStrings = std::vector<std::string>;

// The text browser that draws the view's pages.
THtmlViewer& Browser(TSkHtml& view) { return static_cast<TTextBrowserEngine&>(view.Engine()).Viewer(); }

// A page taller than the view, with the anchor "part3" halfway down.
std::string Page(const std::string& title) {
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "<p>line</p>";
  return "<html><head><title>" + title + "</title></head><body>" + lines + "<a name=\"part3\">part3</a>" + lines +
         "</body></html>";
}

// A view on screen in a fresh course; what it sends to commands and to the desktop is recorded.
class HtmlViewTest : public testing::Test {
 protected:
  HtmlViewTest() {
    QObject::connect(&view, &TSkHtml::Command, [this](const RHelpAction& action) { commands.push_back(action.Text); });
    view.resize(400, 300);
    view.show();
  }
  ~HtmlViewTest() override {
    SetDesktop(FOldDesktop);
    ClosePack();
  }

  static std::string Course(const std::string& relative) { return ProgramFolder() + relative; }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkHtml view{nullptr};
  TStrings shell;  // what reached the desktop: "open|FILE" or "start|PROGRAM|ARGUMENTS|FOLDER", native paths
  TStrings commands;
  TDesktop FOldDesktop = SetDesktop(test::DesktopRecorder(shell));
};

TStrings Only(const std::string& text) { return text.empty() ? TStrings{} : TStrings{text}; }

struct TLinkCase {
  std::string Href;     // as the page writes it
  std::string Action;   // the view's FAction
  std::string Command;  // sent as the view's command ("" for none)
  std::string Shell;    // what reached the desktop ("" for nothing)
  std::string File;     // the page shown afterwards, in the course ("" for a page from memory)
  std::string Picture;  // a picture the page shows ("" when not checked)
  bool Scrolled;        // the view left the top
};

TEST_F(HtmlViewTest, LinksRunCommandsShowPicturesFollowPagesAndHandTheRestToTheDesktop) {
  course.Write("content/a.htm", Page("A"));
  course.Write("content/b.htm", Page("B"));
  const std::string jpeg = course.Write("content/pics/big.jpeg", "jpeg");
  const std::string doc = course.Write("content/Доклад 1.doc", "doc");
  course.Write("content/pics/big.JPG", test::PictureBytes(40, 30, "JPEG"));
  std::vector<std::string> opened;  // the pictures the picture window showed
  test::TPictureWindowCloser closer(opened);
  const std::vector<TLinkCase> cases = {
      {"$tree_go*3", "html_cmd", "html_cmd*tree_go*3", "", "content\\a.htm", "", false},
      {"$tree_go*3", "", "tree_go*3", "", "content\\a.htm", "", false},
      {"film.swf", "html_cmd", "swf*" + Course("content\\film.swf"), "", "content\\a.htm", "", false},
      // The picture opens in its own window; the page on display stays.
      {"pics\\big.JPG", "", "", "", "content\\a.htm", "", false},
      {"pics\\big.jpeg", "", "", "open|" + jpeg, "content\\pics\\big.jpeg", Course("content\\pics\\big.jpeg"), false},
      {"b.htm#part3", "", "", "", "content\\b.htm", "", true},
      {"#part3", "", "", "", "content\\a.htm", "", true},
      {W("Доклад 1.doc"), "", "", "open|" + doc, "content\\a.htm", "", false},
  };
  for (const TLinkCase& c : cases) {
    SCOPED_TRACE(c.Href);
    view.LoadPage("content\\a.htm");
    view.FAction = c.Action;
    commands.clear();
    shell.clear();
    emit Browser(view).anchorClicked(QUrl(ToQString(c.Href)));
    QApplication::processEvents();
    EXPECT_EQ(commands, Only(c.Command));
    EXPECT_EQ(shell, Only(c.Shell));
    EXPECT_EQ(view.CurrentFile(), c.File.empty() ? "" : Course(c.File));
    if (!c.Picture.empty()) {
      EXPECT_TRUE(Browser(view).toHtml().contains(ToQString(c.Picture)));
    }
    EXPECT_EQ(view.GetPosition() > 0, c.Scrolled);
  }
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_EQ(opened, TStrings{Course("content\\pics\\big.JPG")});
}

// A hostile course's links: climbing out, absolute paths, URLs of files
// elsewhere, programs dressed as documents, links leading out. Nothing
// reaches the desktop, each says why, and the page shown stays.
TEST_F(HtmlViewTest, HostileLinksAndPagesReachNothingOutsideTheCourse) {
  namespace fs = std::filesystem;
  const std::string secret = course.Write("secret.htm", Page("secret"));
  const std::string folder = course.Enter("course");
  course.Write("course/content/a.htm", Page("A"));
  course.Write("course/content/run.sh", "#!/bin/sh\n");
  course.Write("course/content/tool.pdf", "#!/bin/sh\n");
  fs::create_symlink(secret, folder + "content/linked.doc");
  const std::string outside = "Файл лежит вне папки курса и не открывается:\r\n";
  const std::string program = "Программы по ссылкам не запускаются, открываются только документы:\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {"..\\..\\..\\..\\..\\..\\bin\\sh", outside + "/bin/sh"},
      {"/etc/passwd", outside + "/etc/passwd"},
      {"file:///etc/shadow", "Не найден файл \r\n" + folder + "content/file:///etc/shadow"},
      {"linked.doc", outside + secret},
      {"run.sh", program + folder + "content/run.sh"},
      {"tool.pdf#page=2", program + folder + "content/tool.pdf"},
  };
  view.LoadPage("content\\a.htm");
  for (const auto& [href, message] : cases) {
    messages.Messages.clear();
    emit Browser(view).anchorClicked(QUrl(ToQString(href)));
    QApplication::processEvents();
    EXPECT_TRUE(shell.empty()) << href;
    EXPECT_EQ(messages.Messages, Only(message)) << href;
    EXPECT_EQ(view.CurrentFile(), Course("content\\a.htm")) << href;
  }
  // Pages named outside the course are missing pages.
  for (const std::string& page : {std::string("..\\secret.htm"), secret, std::string("/etc/passwd")})
    EXPECT_THROW(view.LoadPage(page), EInOutError) << page;
  EXPECT_EQ(view.CurrentFile(), Course("content\\a.htm"));
}

// Pictures of a page share one budget: past it, the rest stay empty spots
// instead of taking the memory.
TEST_F(HtmlViewTest, APageOfManyLargePicturesShowsEmptySpotsPastItsBudget) {
  QImage large(6000, 3000, QImage::Format_RGB32);  // 72 MB decoded, some kilobytes as PNG
  large.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  large.save(&buffer, "PNG");
  std::string page;
  for (int i = 0; i < 4; ++i) {
    course.Write("p" + std::to_string(i) + ".png", png.toStdString());
    page += "<img src=\"p" + std::to_string(i) + ".png\">";
  }
  view.LoadHtmlText(page);
  std::vector<int> widths;
  for (int i = 0; i < 4; ++i) {
    const QVariant picture = Browser(view).document()->resource(
        QTextDocument::ImageResource, QUrl(QString::fromStdString("p" + std::to_string(i) + ".png")));
    widths.push_back(picture.value<QImage>().width());
  }
  EXPECT_EQ(widths, (std::vector<int>{6000, 6000, 6000, 1}));
  // The next page has a budget of its own.
  view.LoadHtmlText("<img src=\"p3.png\">");
  EXPECT_EQ(Browser(view).document()->resource(QTextDocument::ImageResource, QUrl("p3.png")).value<QImage>().width(),
            6000);
}

// Where a colour stands in a picture of the view or of paper.
QRect Spot(const QImage& image, QColor colour) {
  QRect spot;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) spot |= QRect(x, y, 1, 1);
  return spot;
}

// A picture of width="50%" takes half the width its block has: the page's
// text width at the top, its cell's in a table; on a resized or zoomed view
// and on paper too. Without a height it keeps its proportions.
TEST_F(HtmlViewTest, PicturesSizedInPercentTakeTheirShareOfTheWidthAroundThem) {
  const auto write = [&](const std::string& name, QColor colour, int height) {
    QImage picture(40, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    course.Write(name, png.toStdString());
  };
  write("red.png", Qt::red, 40);
  write("blue.png", Qt::blue, 4);
  view.resize(400, 150);
  view.LoadHtmlText("<p><img src=\"red.png\" width=\"50%\"></p>"
                    "<table width=\"100%\" cellspacing=0 cellpadding=0><tr><td width=\"50%\">text</td>"
                    "<td width=\"50%\"><img src=\"blue.png\" style=\"width: 50%\" height=\"10\"></td></tr></table>");
  QApplication::processEvents();
  THtmlViewer& browser = Browser(view);
  const auto text = [&] { return browser.viewport()->width() - 2 * browser.document()->documentMargin(); };
  // The whole page as the view draws it.
  const auto drawn = [&] {
    QImage page(browser.document()->size().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    browser.document()->drawContents(&painter);
    return page;
  };
  // Sized, the red picture brings the scroll bar, which narrows the text: it is sized for that width.
  for (const int width : {400, 600, 300}) {
    SCOPED_TRACE(width);
    view.resize(width, 150);
    QApplication::processEvents();
    EXPECT_TRUE(browser.verticalScrollBar()->isVisible());
    const QImage shown = drawn();
    EXPECT_NEAR(Spot(shown, Qt::red).width(), text() / 2, 2);
    EXPECT_NEAR(Spot(shown, Qt::red).height(), text() / 2, 2);
    EXPECT_NEAR(Spot(shown, Qt::blue).width(), text() / 4, 2);
    EXPECT_EQ(Spot(shown, Qt::blue).height(), 10);
  }
  // Zoomed, the page keeps its proportions to the view.
  view.ZoomIn();
  view.ZoomIn();
  QApplication::processEvents();
  const QImage zoomed = drawn();
  EXPECT_NEAR(Spot(zoomed, Qt::red).width(), text() / 2, 2);
  EXPECT_NEAR(Spot(zoomed, Qt::blue).width(), text() / 4, 2);
  // Paper has its own width.
  QImage paper(600, 400, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  view.LayOutPages(TPrintLayout{QRectF(0, 0, 500, 300), 1.0, {}, {}}).front().play(&painter);
  painter.end();
  const double margin = 2 * browser.document()->documentMargin();
  EXPECT_NEAR(Spot(paper, Qt::red).width(), (500 - margin) / 2, 2);
  EXPECT_NEAR(Spot(paper, Qt::blue).width(), (500 - margin) / 4, 2);
}

TEST_F(HtmlViewTest, HistoryKeepsTheTwentyNewestPagesAndTheLabelShowsTheTitle) {
  TSkLabel title(nullptr);
  view.FTitleLabel = &title;
  for (int i = 0; i <= 20; ++i) course.Write("p" + std::to_string(i) + ".htm", Page(W("Стр ") + std::to_string(i)));
  for (int i = 0; i <= 20; ++i) view.LoadPage("p" + std::to_string(i) + ".htm");
  ASSERT_EQ(view.History().size(), 20u);
  EXPECT_EQ(view.History().front().File, Course("p20.htm"));
  EXPECT_EQ(view.History().back().File, Course("p1.htm"));
  EXPECT_EQ(title.FFullCaption, QString::fromUtf8("Стр 20"));

  int changes = 0;
  QObject::connect(&view, &THtmlEx::HistoryChanged, [&] { ++changes; });
  view.HtmlForward();  // at the newest
  for (int ignored : {-1, 0, 20}) view.SetHistoryIndex(ignored);
  EXPECT_EQ(changes, 0);

  view.HtmlBack();
  EXPECT_EQ(view.HistoryIndex(), 1);
  EXPECT_EQ(view.CurrentFile(), Course("p19.htm"));
  EXPECT_EQ(title.FFullCaption, QString::fromUtf8("Стр 19"));
  view.hide();
  view.HtmlBack();
  EXPECT_EQ(view.HistoryIndex(), 1);
  view.show();
  view.SetHistoryIndex(19);
  view.HtmlBack();  // at the oldest
  EXPECT_EQ(view.HistoryIndex(), 19);
  EXPECT_EQ(changes, 2);

  // Loading a page after stepping back drops the newer pages.
  view.SetHistoryIndex(1);
  view.LoadPage("p0.htm");
  EXPECT_EQ(view.HistoryIndex(), 0);
  ASSERT_EQ(view.History().size(), 20u);
  EXPECT_EQ(view.History()[0].File, Course("p0.htm"));
  EXPECT_EQ(view.History()[1].File, Course("p19.htm"));
}

TEST_F(HtmlViewTest, FindTextStepsThroughTheOccurrencesAndWraps) {
  view.LoadHtmlText(W("<p>Кот и кот</p><p>мой КОТ</p>"));
  std::vector<int> starts;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(view.FindText(W("кот")));
    starts.push_back(Browser(view).textCursor().selectionStart());
  }
  EXPECT_EQ(starts, (std::vector<int>{0, 6, 14, 0, 6, 14}));

  QTextCursor kept(Browser(view).document());
  kept.setPosition(2);
  kept.setPosition(5, QTextCursor::KeepAnchor);
  Browser(view).setTextCursor(kept);
  EXPECT_FALSE(view.FindText(W("собака")));
  EXPECT_EQ(Browser(view).textCursor().selectionStart(), 2);
  EXPECT_EQ(Browser(view).textCursor().selectionEnd(), 5);
}

// A hit far down a long page comes to the middle of the view, not to its
// edge, whatever the zoom, and is marked in a colour that holds when the view
// is not the active window.
TEST_F(HtmlViewTest, AFoundWordComesToTheMiddleOfTheView) {
  view.LoadHtmlText(test::Repeat("<p>line</p>", 120) + "<p>here is the word</p>" + test::Repeat("<p>line</p>", 120));
  for (const int zoomSteps : {0, 2}) {
    for (int step = 0; step < zoomSteps; ++step) view.ZoomIn();
    ASSERT_TRUE(view.FindText("word"));
    THtmlViewer& browser = Browser(view);
    QTextCursor start = browser.textCursor();
    start.setPosition(start.selectionStart());
    const int middle = browser.viewport()->height() / 2;
    EXPECT_NEAR(browser.cursorRect(start).center().y(), middle, middle / 4) << "zoom steps " << zoomSteps;
    view.SetPosition(0);
  }
  EXPECT_EQ(view.SelectedText(), "word");
  const QPalette colours = Browser(view).palette();
  EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Highlight), colours.color(QPalette::Active, QPalette::Highlight));
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

TEST_F(HtmlViewTest, DragScrollRunsTheTenthOfThePullOnEveryMove) {
  view.LoadHtmlText(Page("drag"));
  view.SetDragScroll(true);
  EXPECT_FALSE(Browser(view).textInteractionFlags() & Qt::TextSelectableByMouse);
  struct {
    QPoint To;
    int Step;
  } const cases[] = {{{100, 80}, 2}, {{100, 95}, 0}, {{100, 120}, -2}, {{100, 101}, 0}};
  QWidget* port = Browser(view).viewport();
  for (const auto& c : cases) {
    view.SetPosition(100);
    Mouse(port, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    Mouse(port, QEvent::MouseMove, c.To, Qt::LeftButton);
    EXPECT_EQ(view.GetPosition(), 100 + c.Step);
    Mouse(port, QEvent::MouseMove, c.To, Qt::LeftButton);
    EXPECT_EQ(view.GetPosition(), 100 + 2 * c.Step);
    Mouse(port, QEvent::MouseButtonRelease, c.To, Qt::NoButton);
    Mouse(port, QEvent::MouseMove, c.To, Qt::NoButton);
    EXPECT_EQ(view.GetPosition(), 100 + 2 * c.Step);
  }
}

TEST_F(HtmlViewTest, AMissingPageRaisesAndThePageShownStays) {
  course.Write("a.htm", Page("A"));
  view.LoadPage("a.htm");
  const std::string text = view.PlainText();
  try {
    view.LoadPage("nope.htm#part3");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.what(), W("Не найден файл: ") + "nope.htm");
  }
  EXPECT_EQ(view.CurrentFile(), Course("a.htm"));
  EXPECT_EQ(view.PlainText(), text);
  EXPECT_EQ(view.History().size(), 1u);
}

TEST_F(HtmlViewTest, BrokenPagesLoadWithoutMessages) {
  course.Write("broken.htm",
               "<html><body><p>open <b><i><table><tr><td>cell &bogus; &#99999999; &#x; <img src=\"none.gif\">"
               "<link rel=stylesheet href=\"none.css\"><a href=\"broken.htm\">me</a><input type=radio name=a>"
               "<select><option>x");
  course.Write("wrong.htm", "<meta charset=\"utf-8\"><p>\xCF\xF0\xE8\xE2\xE5\xF2 \xFF\xFE</p>");
  view.LoadPage("broken.htm");
  EXPECT_NE(view.PlainText().find("cell"), std::string::npos);
  view.FollowLink("broken.htm");  // a page that links to itself
  QApplication::processEvents();
  EXPECT_EQ(view.CurrentFile(), Course("broken.htm"));
  EXPECT_EQ(view.Forms().Controls().size(), 2u);
  view.LoadPage("wrong.htm");  // not UTF-8 at all: shown, not refused
  EXPECT_FALSE(view.PlainText().empty());
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(HtmlViewTest, ControlsFarDownALongPageAppearWhenScrolledTo) {
  std::string page = "<html><body>";
  for (int i = 0; i < 3000; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  page += "<p><input type=text id=last value=end></p></body></html>";
  course.Write("long.htm", page);
  view.LoadPage("long.htm");
  QScrollBar* bar = Browser(view).verticalScrollBar();
  for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i) {
    bar->setValue(bar->maximum());
    QApplication::processEvents();
  }
  QWidget* field = Browser(view).FormWidgets().Widget(0);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isVisible());
  EXPECT_TRUE(Browser(view).viewport()->rect().contains(field->geometry().center()));
}

// A page the engine alone would take hours over, or lay out past its
// reach, or fill with a widget per field: loaded bounded, its text there,
// its fields made up to the cap with one message.
TEST_F(HtmlViewTest, AHostilePageLoadsBoundedWithItsTextAndCappedFields) {
  test::TMessageCapture messages;
  std::string page = "<html><body>";
  for (int i = 0; i < 100000; ++i) page += "<div><table><tr><td>";
  page += "deep<table cellspacing=1000000 border=99999><tr><td height=99999999 style=\"font-size:99999px\">huge";
  page += "</td></tr></table>";
  for (int i = 0; i < 3000; ++i) page += "<input type=radio name=q>";
  for (int i = 0; i < 2000; ++i) page += "<table><tr><td>" + std::string(200, 'x') + "</td></tr></table>";
  course.Write("hostile.htm", page);
  view.LoadPage("hostile.htm");
  const std::string text = view.PlainText();
  EXPECT_NE(text.find("deep"), std::string::npos);
  EXPECT_NE(text.find("huge"), std::string::npos);
  EXPECT_NE(text.find(W("Страница слишком велика: показана её часть.")), std::string::npos);
  EXPECT_LT(Browser(view).document()->size().height(), kMaxPageExtent);
  EXPECT_EQ(view.Forms().Controls().size(), static_cast<std::size_t>(kMaxFormControls));
  EXPECT_EQ(messages.Messages,
            (std::vector<std::string>{"На странице слишком много полей ввода: показаны первые 2000."}));
}

TEST_F(HtmlViewTest, APageItsPictureAndItsStyleSheetComeThroughThePack) {
  QImage tall(30, 250, QImage::Format_RGB32);
  tall.fill(Qt::green);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(tall.save(&buffer, "PNG"));
  TPackWriter writer;
  writer.Add("content\\page.htm",
             W("<html><head><link rel=\"stylesheet\" href=\"..\\style.css\"></head>"
               "<body><p>Текст</p><img src=\"pics\\tall.png\"></body></html>"),
             true);
  writer.Add("content\\pics\\tall.png", png.toStdString(), true);
  writer.Add("style.css", "p {\n  color: #ff0000;\n}\n", true);
  writer.Write(course.Native() + "interface.dat");
  ASSERT_TRUE(OpenPack(ProgramFolder() + "interface.dat"));

  view.LoadPage("content\\page.htm");
  QTextCursor text(Browser(view).document()->begin());
  text.movePosition(QTextCursor::NextCharacter);
  EXPECT_TRUE(text.block().text().startsWith(QString::fromUtf8("Текст")));
  EXPECT_EQ(text.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_GT(Browser(view).document()->size().height(), 250);
}

TEST_F(HtmlViewTest, APageIsReadInTheCharsetItDeclares) {
  const std::pair<std::string, std::string> cases[] = {
      {"u1.htm", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>Привет</p>"},
      {"u2.htm", "<META CHARSET=\"UTF-8\"><p>Привет</p>"},
      {"w1.htm", W("<p>Привет</p>")},
      {"w2.htm", W("<meta charset=windows-1251><p>Привет</p>")},
  };
  for (const auto& [file, bytes] : cases) {
    SCOPED_TRACE(file);
    course.Write(file, bytes);
    view.LoadPage(file);
    EXPECT_NE(view.PlainText().find(W("Привет")), std::string::npos) << view.PlainText();
  }
}

TEST_F(HtmlViewTest, LoadAlignedFillsThePageWithOneCellAlignedByTheWord) {
  const std::pair<std::string, Qt::Alignment> cases[] = {
      {"", Qt::AlignHCenter}, {"right", Qt::AlignRight}, {"left", Qt::AlignLeft}};
  for (const auto& [word, alignment] : cases) {
    SCOPED_TRACE(word);
    view.LoadAligned("abc", word);
    auto* table = qobject_cast<QTextTable*>(Browser(view).document()->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows() * table->columns(), 1);
    EXPECT_EQ(table->format().width(), QTextLength(QTextLength::PercentageLength, 100));
    const QTextBlock cell = table->cellAt(0, 0).firstCursorPosition().block();
    EXPECT_EQ(cell.text().trimmed(), "abc");
    EXPECT_EQ(cell.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter), alignment);
  }
}

TEST_F(HtmlViewTest, ProgressRunsFromZeroToHundredOnEveryLoad) {
  course.Write("a.htm", Page("A"));
  std::vector<int> seen;
  QObject::connect(&view, &THtmlEx::Progress, [&](int percent) { seen.push_back(percent); });
  const std::function<void()> loads[] = {[&] { view.LoadPage("a.htm"); }, [&] { view.LoadHtmlText("<p>x</p>"); }};
  for (const auto& load : loads) {
    seen.clear();
    load();
    ASSERT_GT(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  }
}

TEST_F(HtmlViewTest, TheHorizontalBarShowsOnlyForAPageWiderThanTheView) {
  const std::string wide = "<table width=\"2000\"><tr><td>wide</td></tr></table>";
  const struct {
    std::string Html;
    bool Allowed;
    bool Shown;
  } cases[] = {{"<p>narrow</p>", true, false}, {wide, true, true}, {wide, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Html + (c.Allowed ? " allowed" : ""));
    view.SetShowHorzBar(c.Allowed);
    view.LoadHtmlText(c.Html);
    QApplication::processEvents();
    EXPECT_EQ(Browser(view).horizontalScrollBar()->isVisible(), c.Shown);
  }
}

TEST_F(HtmlViewTest, AViewResizedWhileHiddenIsLaidOutForItsNewWidthWhenShown) {
  view.LoadHtmlText(Page("wrap"));
  view.hide();
  view.resize(250, 300);
  // Rendering a window delivers the resizes of its hidden parts: the view waits.
  view.grab();
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(Browser(view).document()->textWidth(), Browser(view).viewport()->width());
}

TEST_F(HtmlViewTest, AltEOpensThePageInTheEditorOfTheSettings) {
  course.Write("a.htm", Page("A"));
  view.LoadPage("a.htm");
  // The settings store of this test run lies in the course folder, which goes with it.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(course.Native()));
  auto strike = [&](Qt::KeyboardModifiers modifiers) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, Qt::Key_E, modifiers);
      QApplication::sendEvent(&Browser(view), &event);
    }
  };
  strike(Qt::ControlModifier);
  strike(Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_TRUE(shell.empty());
  strike(Qt::AltModifier);
  EXPECT_EQ(shell, TStrings(2, "open|" + course.Native() + "a.htm"));

  QSettings(QSettings::IniFormat, QSettings::UserScope, "Quilm", "Pelkvard").setValue("EditHtml", "/opt/editor");
  shell.clear();
  strike(Qt::AltModifier);
  EXPECT_EQ(shell, TStrings(2, "start|/opt/editor|" + course.Native() + "a.htm|"));
}

TEST_F(HtmlViewTest, PrintedPagesShowEachFormControlAsItIs) {
  std::string lines;
  for (int i = 0; i < 80; ++i) lines += "<p>line</p>";
  view.LoadHtmlText("<p>Answer <input id=t value=abc size=12> <input type=checkbox id=c>"
                    " <select id=s><option>one<option>two</select></p>" + lines);
  TPrintLayout layout;
  layout.Body = QRectF(20, 30, 500, 700);
  auto firstPage = [&] {
    std::vector<QPicture> pages = view.LayOutPages(layout);
    QImage image(540, 760, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!pages.empty()) pages.front().play(&painter);
    return std::make_pair(pages.size(), image);
  };
  const auto [count, before] = firstPage();
  EXPECT_GT(count, 1u);  // the page is taller than one sheet
  // What the pupil changed is on paper: the controls are drawn, not left as holes.
  view.Forms().SetText(0, "XYZ XYZ");
  view.Forms().SetChecked(1, true);
  view.Forms().SetSelection(2, 1);
  const auto [sameCount, after] = firstPage();
  EXPECT_EQ(sameCount, count);
  QRect changed;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  EXPECT_FALSE(changed.isEmpty());
  EXPECT_TRUE(layout.Body.contains(changed));
  // The layout stops where it is told to.
  int told = 0;
  layout.OnPage = [&](int) { return ++told < 2; };
  EXPECT_EQ(view.LayOutPages(layout).size(), 2u);
}

}  // namespace

// Zoom grows text, pictures and controls together, keeps what the pupil
// typed, stays for the next page, and leaves paper as it was.
TEST_F(HtmlViewTest, ZoomGrowsTheWholePageAndStaysForTheNextOne) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::green);
  Browser(view).document()->addResource(QTextDocument::ImageResource, QUrl("pic.png"), picture);
  const std::string page =
      "<p style='font-size: 12pt'>Water <img src='pic.png'> <img src='pic.png' width=20 height=10> "
      "<input id=t size=10></p><p>next</p>";
  view.LoadHtmlText(page);
  QTextDocument& document = *Browser(view).document();
  const auto caretAt = [&](const QString& text) { return Browser(view).cursorRect(document.find(text)); };
  const auto measure = [&] {
    return std::make_tuple(caretAt("next").top() - caretAt("Water").top(), caretAt("Water").height(),
                           Browser(view).FormWidgets().Widget(0)->height());
  };
  const auto [lineBefore, letterBefore, fieldBefore] = measure();
  view.Forms().SetText(0, "typed");
  // Where the words stand on paper: the first and the last row of ink at the
  // left edge, where the lines start.
  const auto printed = [&] {
    QImage image(50, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.LayOutPages(TPrintLayout{QRectF(0, 0, 500, 700), 1.0, {}, {}}).front().play(&painter);
    painter.end();
    std::vector<int> ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).lightness() < 128) {
          ink.push_back(y);
          break;
        }
    return ink.empty() ? std::make_pair(-1, -1) : std::make_pair(ink.front(), ink.back());
  };
  const auto paperBefore = printed();

  view.ZoomIn();
  view.ZoomIn();
  view.ZoomIn();
  view.ZoomIn();  // 100 → 110 → 125 → 150 → 175 %
  EXPECT_DOUBLE_EQ(view.Zoom(), 1.75);
  const auto [lineAfter, letterAfter, fieldAfter] = measure();
  EXPECT_NEAR(double(letterAfter) / letterBefore, 1.75, 0.2);
  EXPECT_NEAR(double(lineAfter) / lineBefore, 1.75, 0.2);
  EXPECT_NEAR(double(fieldAfter) / fieldBefore, 1.75, 0.3);
  EXPECT_EQ(view.Forms().Controls()[0].Text, "typed");
  // Controls go on paper at their unzoomed size, give or take the rounding of a pixel.
  EXPECT_NEAR(printed().first, paperBefore.first, 2);
  EXPECT_NEAR(printed().second, paperBefore.second, 2);

  view.LoadHtmlText(page);
  EXPECT_DOUBLE_EQ(view.Zoom(), 1.75);
  EXPECT_EQ(caretAt("Water").height(), letterAfter);

  // The keys and the wheel of the view, with Ctrl; Qt's own font zoom never acts.
  const QFont font = document.defaultFont();
  const auto key = [&](Qt::Key code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::ControlModifier);
    QApplication::sendEvent(&Browser(view), &press);
  };
  key(Qt::Key_0);
  EXPECT_DOUBLE_EQ(view.Zoom(), 1.0);
  key(Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.9);
  key(Qt::Key_Equal);
  key(Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(view.Zoom(), 1.1);
  QWidget* surface = Browser(view).viewport();
  const QPointF middle(surface->rect().center());
  QWheelEvent wheel(middle, surface->mapToGlobal(middle), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &wheel);
  EXPECT_DOUBLE_EQ(view.Zoom(), 1.25);
  EXPECT_EQ(document.defaultFont(), font);
  EXPECT_EQ(caretAt("Water").height(), Browser(view).cursorRect(document.find("Water")).height());
}

// A word in a frame is framed on the screen and on paper; the mark that
// carries the frame never shows as a tip.
TEST_F(HtmlViewTest, AFramedWordIsFramedOnScreenAndOnPaper) {
  view.LoadHtmlText("<p>A <span style='border: 2px solid #C00000' title='x'>framed</span> word</p>");
  const auto redAround = [](const QImage& image) {
    QRect red;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(0xC0, 0, 0)) red |= QRect(x, y, 1, 1);
    return red;
  };
  QTextCursor word = Browser(view).document()->find("framed");
  const QRect caret = Browser(view).cursorRect(word);
  const QRect onScreen = redAround(Browser(view).viewport()->grab().toImage());
  ASSERT_FALSE(onScreen.isEmpty());
  EXPECT_TRUE(onScreen.contains(QPoint(caret.left() - 3, caret.center().y())));  // around the word, not beside it
  EXPECT_GT(onScreen.width(), 30);

  QImage paper(600, 300, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  view.LayOutPages(TPrintLayout{QRectF(0, 0, 500, 700), 1.0, {}, {}}).front().play(&painter);
  painter.end();
  EXPECT_EQ(redAround(paper).size(), onScreen.size());

  QWidget* surface = Browser(view).viewport();
  QHelpEvent tip(QEvent::ToolTip, caret.center(), surface->mapToGlobal(caret.center()));
  QApplication::sendEvent(surface, &tip);
  EXPECT_EQ(QToolTip::text(), "x");  // the word's own title
}

TEST_F(HtmlViewTest, APageWithTheFocusShowsNoCaret) {
  view.SetTextSelection(true);  // keyboard selection on, as on the lists
  view.LoadHtmlText("<html><body></body></html>");
  view.activateWindow();
  Browser(view).setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(Browser(view).hasFocus());
  // An empty white page: a caret would be the only thing drawn on it.
  const QImage page = Browser(view).viewport()->grab().toImage();
  int marked = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) marked += page.pixelColor(x, y).lightness() < 128;
  EXPECT_EQ(marked, 0);

  // Without a caret the view still jumps to anchors, also to one asked for while it was hidden.
  course.Write("b.htm", Page("B"));
  view.hide();
  view.LoadPage("b.htm#part3");
  view.show();
  QApplication::processEvents();
  EXPECT_GT(view.GetPosition(), 0);
}

}  // namespace kv
