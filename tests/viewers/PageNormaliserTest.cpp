#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"
#include "util/Cp1251.h"
#include "viewers/HtmlFormScanner.h"
#include "viewers/PageBounds.h"
#include "viewers/PageNormaliser.h"

namespace kv {
namespace {

using test::Repeat;

struct TCase {
  const char* Html;
  const char* Normalised;
};

void ExpectNormalised(const TCase* begin, const TCase* end) {
  for (const TCase* c = begin; c != end; ++c) EXPECT_EQ(NormalisePage(c->Html), c->Normalised) << c->Html;
}

}  // namespace

TEST(PageNormaliser, PagesWithNothingToDoComeBackAsTheyAre) {
  const char* pages[] = {
      "",
      "<html><head><title>Клетка</title></head><body><h1>Клетка</h1><p>Ядро и <b>цитоплазма</b>.</p></body></html>",
      "<table border=1 width=\"80%\"><tr><td align=center>a<td>b</table><hr><img src=\"a.png\" align=middle>",
      "<p style=\"margin: 10px; color: red\">x</p><font face=Arial color=navy>y</font><center>z</center>",
      "<ol type=a><li>one<li>two</ol><div align=right>r</div><br clear=all>",
      "a < b && c > d <!-- <strike> --> <p",
      "<img src=a.png width=50 height=\"30\"><img src=b.png width=\"50\" style=\"height: 30px\">",
  };
  for (const char* page : pages) EXPECT_EQ(NormalisePage(page), page);
}

TEST(PageNormaliser, TextFormattingBecomesWhatTheEngineDraws) {
  const TCase cases[] = {
      {"<font size=5>a</font><font size=-1 color=red>b</font><font size=+9>c</font>",
       "<font style=\"font-size: 18pt\">a</font><font color=red style=\"font-size: 9.75pt\">b</font>"
       "<font style=\"font-size: 36pt\">c</font>"},
      // Inside a heading the heading's size steps stay.
      {"<h2><font size=5>t</font></h2>", "<h2><font size=5>t</font></h2>"},
      {"<strike>a</strike><del>b</del><ins>c</ins>", "<s>a</s><s>b</s><u>c</u>"},
      // Formatting open when a paragraph ends is opened again in the next one.
      {"<p><font face=Arial size=2><b>a<p>b</b></font>",
       "<p><font face=Arial style=\"font-size: 9.75pt\"><b>a<p><font face=Arial style=\"font-size: 9.75pt\"><b>b</b></font>"},
      {"<body text=navy link=red>x",
       "<body text=navy link=red style=\"color: navy\"><style type=\"text/css\">a[href] { color: red }</style>x"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
}

TEST(PageNormaliser, LengthsTheEngineLacksBecomePixels) {
  const TCase cases[] = {
      {"<p style=\"margin-top: 0; text-indent: 1.5em; line-height: 150%\">x</p>",
       "<p style=\"margin-top: 0px; text-indent: 24px; line-height: 24px\">x</p>"},
      {"<span style='font-size: 20px; margin-left: 2em'>x</span>",
       "<span style=\"font-size: 15pt; margin-left: 40px\">x</span>"},
      {"<style><!-- p { text-indent: 2em } --></style>", "<style> p {text-indent: 32px} </style>"},
      // Word processors save margins in points and inches.
      {"<p style=\"margin-left: 36pt; text-indent: -0.25in; width: 2.54cm\">x</p>",
       "<p style=\"margin-left: 48px; text-indent: -24px; width: 96px\">x</p>"},
      // Text sizes in pixels go in points, which the view's zoom grows. A
      // heading's size, from the page's rules or its own style, is kept.
      {"<style>h1 { font-size: 20px }</style><h1>t</h1>",
       "<style>h1 {font-size: 15pt}</style><div style=\"font-weight: bold; margin-top: 18px; "
       "margin-bottom: 12px; font-size: 15pt\">t</div>"},
      {"<h2 style=\"font-size: 14pt\">t</h2>",
       "<div style=\"font-weight: bold; margin-top: 16px; margin-bottom: 12px; font-size: 14pt\">t</div>"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
  // A linked sheet's rules go the same way; one with nothing to do stays as it is.
  EXPECT_EQ(NormaliseStyleSheet("<!-- p { font-size: 12px; margin: 1em }\nh1 { color: red } -->"),
            " p {font-size: 9pt; margin: 12px}\nh1 { color: red } ");
  EXPECT_EQ(NormaliseStyleSheet("p { font-size: 10pt }\n"), "p { font-size: 10pt }\n");
}

// A word in a frame: the engine draws no border in a line, so its sides go
// into a mark the view draws, each declaration over those before it.
TEST(PageNormaliser, InlineBordersBecomeMarksForTheView) {
  const TCase cases[] = {
      {"<span style=\"border: 1px solid #C00000; background: #FFFF00\">w</span>",
       "<span style=\"background: #FFFF00\" title=\"kvborder:1/solid/#C00000;1/solid/#C00000;1/solid/#C00000;"
       "1/solid/#C00000\">w</span>"},
      {"<b style='border-bottom: 2px dashed' title='Tip'>x</b>", "<b title=\"kvborder:0//;0//;2/dashed/;0//|Tip\">x</b>"},
      {"<span style='border: thin solid red; border-left: none'>x</span>",
       "<span title=\"kvborder:1/solid/red;1/solid/red;1/solid/red;0//\">x</span>"},
      {"<i style='border-width: 1px 2px; border-style: solid; border-color: red blue; margin-left: 1em'>x</i>",
       "<i style=\"margin-left: 16px\" title=\"kvborder:1/solid/red;2/solid/blue;1/solid/red;2/solid/blue\">x</i>"},
      {"<span style='border: 0'>x</span>", "<span style='border: 0'>x</span>"},
      {"<span style='border: 2px'>x</span>", "<span>x</span>"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
}

TEST(PageNormaliser, BoxesAndRulesBecomeTablesOfOneCell) {
  const TCase cases[] = {
      {"<div style=\"border: 2px solid blue; padding: 1em\">x</div>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td style=\"border: 2px solid blue; "
       "padding: 16px\">x</td></tr></table>"},
      // CSS gives the width of the content, the table the width of the whole box.
      {"<div style=\"width: 300px; padding: 10px; border: 2px solid\">x</div>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"324\"><tr><td style=\"padding: 10px; border: 2px "
       "solid\">x</td></tr></table>"},
      {"<div style=\"background: #eee url(bg.png)\">x</div>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td style=\"background: #eee url(bg.png)\">x"
       "</td></tr></table>"},
      {"<p style=\"border: 1px dashed red\">x</p>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\" style=\"margin-top: 12px; margin-bottom: 12px\">"
       "<tr><td style=\"border: 1px dashed red\">x</td></tr></table>"},
      // A table with a CSS border: the engine would frame every cell, so a cell around it carries the frame.
      {"<table style=\"border: 1px solid #000; width: 50%\" width=\"80%\"><tr><td>x</td></tr></table>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"50%\"><tr><td style=\"border: 1px solid #000\">"
       "<table width=\"100%\"><tr><td>x</td></tr></table></td></tr></table>"},
      {"<hr color=red size=4>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\" align=\"center\" style=\"margin-top: 8px; "
       "margin-bottom: 8px\"><tr><td style=\"border-top: 4px solid red; font-size: 1px\"></td></tr></table>"},
      {"<hr width=50% align=left noshade>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"50%\" align=\"left\" style=\"margin-top: 8px; "
       "margin-bottom: 8px\"><tr><td style=\"border-top: 2px solid #808080; font-size: 1px\"></td></tr></table>"},
      // A rule whose colour could leave its attribute is left alone.
      {"<hr color='x\" onclick=\"y'>", "<hr color='x\" onclick=\"y'>"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
}

TEST(PageNormaliser, FloatsAndPicturesKeepTheirPlaceAndSpace) {
  const TCase cases[] = {
      {"<table align=right><tr><td>x</td></tr></table>",
       "<table align=right style=\"float: right\"><tr><td>x</td></tr></table>"},
      {"<img src=a.png align=right vspace=5 hspace=8 border=1>text",
       "<table cellspacing=\"0\" cellpadding=\"0\" style=\"float: right; margin: 5px 8px\"><tr><td style=\"border: "
       "1px solid #000000\"><img src=a.png></td></tr></table>text"},
      // A framed picture alone on its line is framed; one within a line of text keeps its place in it.
      {"<a href=x><img src=a.png border=1></a><br>",
       "<a href=x><table cellspacing=\"0\" cellpadding=\"0\"><tr><td style=\"border: 1px solid #000000\">"
       "<img src=a.png></td></tr></table></a><br>"},
      {"text <img src=a.png border=2> text", "text <img src=a.png border=2> text"},
      // A <br clear> ends the float and the text beside it: what follows starts below.
      {"<div style=\"float:left\">a</div>b<br clear=left>c",
       "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td><table cellspacing=\"0\" cellpadding=\"0\" "
       "style=\"float: left\"><tr><td>a</td></tr></table>b</td></tr></table>c"},
      // The engine forgets the centring of what follows a table in <center>.
      {"<center><table><tr><td>x</td></tr></table><p>after</p></center>",
       "<center><table><tr><td>x</td></tr></table></center><center><p>after</p></center>"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
}

// The engine has no percentage widths for pictures: the picture is named for
// its share of the width, which the view gives it once the page is laid out.
TEST(PageNormaliser, PicturesSizedInPercentAreNamedForTheirShare) {
  const TCase cases[] = {
      {"<img src=\"img/dot2.gif\" width=\"50%\" height=\"30\">", "<img height=\"30\" src=\"kvpct:50:img/dot2.gif\">"},
      // The style's width wins over the attribute; percentage heights go, as browsers ignore them.
      {"<img src=a.png width=10 style=\"width: 12.5%; height: 50%; margin-left: 1em\" height=20% alt=x>",
       "<img alt=x src=\"kvpct:12.5:a.png\" style=\"margin-left: 16px\">"},
      {"<img src=a.png width=50% style=\"width: 100px\">", "<img src=a.png width=50% style=\"width: 100px\">"},
      {"<img width=50%>", "<img width=50%>"},
      // Framed or floated, the cell that carries the frame takes the share and the picture fills it.
      {"<img src=a.png align=left border=1 width=\"40%\">text",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"40%\" style=\"float: left\"><tr><td style=\"border: "
       "1px solid #000000\"><img src=\"kvpct:100:a.png\"></td></tr></table>text"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
  // What the name carries comes back out of it; other names carry nothing.
  const auto picture = PercentPicture("kvpct:12.5:http://host:80/a b.gif");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Percent, 12.5);
  EXPECT_EQ(picture->Name, "http://host:80/a b.gif");
  for (const char* name : {"a.gif", "kvpct:a.gif", "kvpct:x:a.gif", "kvpct:-5:a.gif", "kvform:3", "KVPCT:5:a.gif"})
    EXPECT_FALSE(PercentPicture(name)) << name;
}

TEST(PageNormaliser, TablesKeepTheirCaptionAndRules) {
  const TCase cases[] = {
      // A caption is centred over the table in a cell above it.
      {"<table border=1 width=520><caption>C</caption><tr><td>x</td></tr></table>",
       "<table cellspacing=\"0\" cellpadding=\"0\" width=\"520\"><tr><td align=\"center\">C</td></tr><tr><td>"
       "<table border=1 width=\"100%\"><tr><td>x</td></tr></table></td></tr></table>"},
      {"<table><caption align=bottom>C</caption><tr><td>x</td></tr></table>",
       "<table><caption align=bottom>C</caption><tr><td>x</td></tr></table>"},
      // Rules between rows or columns are drawn by the cells, the frame by a cell around the table.
      {"<table border=1 frame=void rules=rows bordercolor=#0000FF><tr><td>a<td>b<tr><td>c<td>d</table>",
       "<table cellspacing=\"0\"><tr><td>a<td>b<tr><td style=\"border-top: 1px solid #0000FF\">c"
       "<td style=\"border-top: 1px solid #0000FF\">d</table>"},
      {"<table border=2 rules=cols frame=hsides><tr><td>a<td style=\"color: red\">b</table>",
       "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td style=\"border-top: 2px solid #808080; border-bottom: "
       "2px solid #808080\"><table cellspacing=\"0\"><tr><td>a<td style=\"color: red; border-left: 2px solid "
       "#808080\">b</table></td></tr></table>"},
  };
  ExpectNormalised(std::begin(cases), std::end(cases));
}

TEST(PageNormaliser, ListsKeepTheirNumbersAndPictures) {
  const std::string dot = "<li style=\"font-size: 1px; color: transparent\">&nbsp;</li>";
  const struct {
    std::string Html;
    std::string Normalised;
  } cases[] = {
      // Items nobody sees bring the engine's numbers to the page's.
      {"<ol start=3><li>a<ol><li>x</ol><li>b</ol>", "<ol start=3>" + dot + dot + "<li>a<ol><li>x</ol><li>b</ol>"},
      {"<ol><li>a<li value=3>b<li>c<li value=1>d</ol>",
       "<ol><li>a" + dot + "<li value=3>b<li>c<li value=1>d</ol>"},
      {"<ol start=1000><li>a</ol>", "<ol start=1000><li>a</ol>"},
      // A picture marks each item where the marker would be.
      {"<ul style=\"list-style-image: url('b.gif')\"><li style=\"color: red\">a</ul>",
       "<ul style=\"list-style-image: url('b.gif'); list-style-type: none\"><li style=\"color: red; text-indent: "
       "-16px\"><img src=\"b.gif\">&nbsp;a</ul>"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalisePage(c.Html), c.Normalised) << c.Html;
}

// Pages of nothing but idioms grow by about their own size at most, in time
// linear in their size, and stay within what the bounds pass then holds.
TEST(PageNormaliser, HostilePagesStayLinearAndBounded) {
  const std::string pages[] = {
      Repeat("<p><font size=3><i>x", 100000),
      "<style>" + Repeat("h1{font-size:20px}", 50000) + "</style>" + Repeat("<h1>x</h1>", 100000),
      Repeat("<style>", 100000),
      Repeat("<img align=left hspace=3 border=1 src=a>", 50000) + "<br clear=all>",
      Repeat("<div style=\"border:1px solid; float: left\">", 50000) + "<br clear=all>",
      Repeat("<hr color=red>", 100000),
      "<ol>" + Repeat("<li value=99>", 100000),
      Repeat("<table rules=all><caption>c", 50000),
      "<center>" + Repeat("<table><tr><td>x</td></tr></table>", 50000),
      "<p>" + Repeat("<span>", 20) + Repeat("<img align=left border=1>", 50000) + "<br clear=left>",
  };
  // Pages of a megabyte or two: a pass that were not linear on one of them
  // would not finish, and the run would time out.
  for (const std::string& page : pages) {
    const std::string normalised = NormalisePage(page);
    EXPECT_LE(normalised.size(), 3 * page.size() + (256u << 10)) << page.substr(0, 40);
    EXPECT_LE(BoundPage(normalised).size(), kMaxPageCost + 4096) << page.substr(0, 40);
  }
}

// The course's own pages, normalised as the view prepares them, are within
// every bound: the bounds pass leaves them as they are.
TEST(PageNormaliser, TheDemoPagesStayWithinTheBounds) {
  const std::filesystem::path demo = std::filesystem::path(KV_SOURCE_DIR) / ".." / "courses" / "demo";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(demo)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".htm" && extension != ".html") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string page = ScanHtmlForms(NormalisePage(Cp1251ToUtf8(bytes))).Html;
    EXPECT_EQ(BoundPage(page), page) << entry.path();
  }
}

}  // namespace kv
