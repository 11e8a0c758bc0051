/*
 * Tests the bounds pass, which keeps hostile HTML within what the engine can lay out. CutPage
 * trims raw text past kMaxPageText, and BoundPage caps sizes in attributes and styles, nesting,
 * table cells and the overall cost. The Count and Nesting helpers measure the output without using
 * the engine. Every hostile page must come out within the size, depth, table and style-rule
 * limits, and either keep all its text or carry one of the three notes. Demo course pages,
 * prepared the way the view reads them, must pass through unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "util/Cp1251.h"
#include "viewers/HtmlFormScanner.h"
#include "viewers/PageBounds.h"

namespace kv {
namespace {

using test::Repeat;

// Counts non-overlapping matches, because each search resumes after the last match: "qq" occurs
// twice in "qqqq", not three times.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// How deep the elements of a page nest when only end tags and the items and
// paragraphs that follow items and paragraphs close them: the engine closes
// at least as much.
int Nesting(const std::string& html) {
  // A stack of the names of elements still open, innermost last.
  std::vector<std::string> open;
  std::size_t deepest = 0;
  // Visits each '<' in turn. A tag with no closing '>' ends the scan, so a trailing "<p" counts
  // for nothing.
  for (std::size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
    const std::size_t gt = html.find('>', lt);
    if (gt == std::string::npos) break;
    std::string tag = html.substr(lt + 1, gt - lt - 1);
    // Skips empty tags, comments and declarations starting with '!', and self-closed tags ending
    // in '/'.
    if (tag.empty() || tag[0] == '!' || tag.back() == '/') continue;
    const bool end = tag[0] == '/';
    // The name runs up to the first space and drops the slash of an end tag: "/td" gives "td", and
    // "a href=x" gives "a".
    const std::string name = tag.substr(end ? 1 : 0, tag.find(' ') == std::string::npos ? std::string::npos
                                                                                         : tag.find(' ') - (end ? 1 : 0));
    // These never take content, so they never open a level.
    if (name == "img" || name == "br" || name == "hr" || name == "meta") continue;
    if (!end) {
      // A new item closes the item it is in, a paragraph the paragraph.
      if ((name == "li" || name == "p") && !open.empty() && open.back() == name) open.pop_back();
      open.push_back(name);
      deepest = std::max(deepest, open.size());
      continue;
    }
    // An end tag closes the nearest open element of its name and everything inside it, and an
    // unmatched one is ignored. With [div, b, i] open, "</b>" leaves [div].
    const auto found = std::find(open.rbegin(), open.rend(), name);
    if (found != open.rend()) open.erase(std::prev(found.base()), open.end());
  }
  return static_cast<int>(deepest);
}

// The exact notes the bounds pass adds to a page, table or list it has cut. The tests find them by
// their text.
const std::string kPageNote = "Страница слишком велика: показана её часть.";
const std::string kTableNote = "Таблица слишком велика: показана её часть.";
const std::string kListNote = "Список слишком велик: показана его часть.";

}  // namespace

TEST(PageBounds, HostilePagesComeOutBoundedWithTheirText) {
  struct TCase {
    const char* Name;
    std::string Html;
    bool AllTextKept;
  };
  const TCase cases[] = {
      {"nested divs", Repeat("<div>q", 100000) + Repeat("</div>", 100000), true},
      {"nested lists", Repeat("<ul><li>q", 100000), false},
      {"a list of 100,000 items", "<ol>" + Repeat("<li>q", 100000), false},
      {"a style sheet of 100,000 rules", "<style>" + Repeat(".c{color:red}", 100000) + "</style>" +
       Repeat("<p>q</p>", 50000), false},
      {"nested links", Repeat("<a href=\"p.htm\">q", 100000), true},
      {"unclosed inline tags", Repeat("<b><i><u><span><font color=red>q", 50000), true},
      {"unknown tags", Repeat("<x1><y2>q", 100000), true},
      // Text in the deepest table kept costs the most: the page is cut, with its note.
      {"nested tables", Repeat("<table><tr><td>q", 100000) + Repeat("</td></tr></table>", 100000), false},
      {"a table of 10,000 x 100 cells",
       "<table>" + Repeat("<tr>" + Repeat("<td>c</td>", 100) + "</tr>", 10000) + "</table>", false},
      {"a million line breaks", Repeat("q<br>", 1000000), false},
      {"one long paragraph of pictures", Repeat("<img src=\"a.png\">", 100000), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case goes through CutPage and then BoundPage.
    const std::string page = BoundPage(CutPage(c.Html));
    EXPECT_LE(page.size(), kMaxPageCost + 200);
    EXPECT_LE(Nesting(page), kMaxNesting);
    EXPECT_LE(Count(page, "<table"), static_cast<std::size_t>(kMaxTableNesting));
    // Each '{' stands for a style rule, so the sheet of 100,000 rules must drop to at most 3000.
    EXPECT_LE(Count(page, "{"), 3000u);
    // A page with nothing to cut keeps every 'q' and has no page note. Any other page must show at
    // least one note.
    if (c.AllTextKept) {
      EXPECT_EQ(Count(page, "q"), Count(c.Html, "q"));
      EXPECT_EQ(page.find(kPageNote), std::string::npos);
    } else {
      EXPECT_TRUE(page.find(kPageNote) != std::string::npos || page.find(kTableNote) != std::string::npos ||
                  page.find(kListNote) != std::string::npos);
    }
  }
}

// Each case pairs an input with its exact output. Oversized numbers are clamped, for example
// cellspacing 1000000 to 100, font size 99 to 7 and font-size 20000px to 72px. Numbers already in
// range, colours, URLs and text in titles or comments stay byte for byte.
TEST(PageBounds, SizesAreCappedAndTheRestIsLeftAsItIs) {
  struct TCase {
    const char* Html;
    const char* Bounded;
  };
  const TCase cases[] = {
      {"<table cellspacing=1000000 cellpadding=\"99999\" border=2147483647 width=99999999 height=500%>",
       "<table cellspacing=100 cellpadding=\"100\" border=100 width=10000 height=500%>"},
      {"<table><tr><td colspan=99999 rowspan=0 width=1e308 height=-7>x",
       "<table><tr><td colspan=1000 rowspan=1 width=10000 height=0>x"},
      {"<font size=99>a</font><font size=+9>b</font><font size=-9>c</font><font size=3>d</font>",
       "<font size=7>a</font><font size=+4>b</font><font size=-3>c</font><font size=3>d</font>"},
      {"<img width=inf height=nan src=\"a.png\"><img width=\"120\" height=\"40%\" src=\"b.png\">",
       "<img width=10000 height=0 src=\"a.png\"><img width=\"120\" height=\"40%\" src=\"b.png\">"},
      {"<p style=\"font-size:20000px;margin:-2147483648px; line-height:999\">y</p>",
       "<p style=\"font-size:72px;margin:-10000px; line-height:4\">y</p>"},
      {"<div style='width:99999%;background:url(x99999999.png);color:#999999;font:bold 500pt Arial'>z</div>",
       "<div style='width:1000%;background:url(x99999999.png);color:#999999;font:bold 54pt Arial'>z</div>"},
      {"<style>p { margin: 0 0 5em 99999em } h1 { font-size: 2em }</style>",
       "<style>p { margin: 0 0 5em 625em } h1 { font-size: 2em }</style>"},
      // The engine reads a linked style sheet only when the last type of the link says text/css.
      {"<link rel=stylesheet href=\"a.css\"><link rel=\"Stylesheet\" type='text/plain' href=b.css/>",
       "<link type=\"text/css\" rel=stylesheet href=\"a.css\"><link rel=\"Stylesheet\" type='text/css' href=b.css/>"},
      {"<link rel=stylesheet type href=a.css>", "<link rel=stylesheet type=\"text/css\" href=a.css>"},
      {"<link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\"><link rel=icon href=i.png>",
       "<link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\"><link rel=icon href=i.png>"},
      {"<p width=\"50%\" title=\"99999999\" style=\"margin: 10px\">a < b &amp; <!-- <div> --></p>",
       "<p width=\"50%\" title=\"99999999\" style=\"margin: 10px\">a < b &amp; <!-- <div> --></p>"},
  };
  for (const TCase& c : cases) EXPECT_EQ(BoundPage(c.Html), c.Bounded) << c.Html;
  // A sheet given on its own gets the same clamp as one inside a page.
  EXPECT_EQ(BoundStyleSheet("body { font-size: 1000px; padding: 3px } .a { width: 20cm }"),
            "body { font-size: 72px; padding: 3px } .a { width: 20cm }");
}

TEST(PageBounds, ATableBeyondItsCellsIsCutAndThePageGoesOn) {
  // The 6000 one-cell rows exceed kMaxTableCells, so exactly kMaxTableCells cells remain.
  const std::string page =
      BoundPage("<div><table>" + Repeat("<tr><td>c</td></tr>", 6000) + "</table><p>after</p></div>");
  EXPECT_EQ(Count(page, "<td>"), kMaxTableCells);
  const std::size_t note = page.find(kTableNote);
  ASSERT_NE(note, std::string::npos);
  // The table is closed before its note, and what follows it is there.
  EXPECT_LT(page.rfind("</table>", note), note);
  EXPECT_NE(page.find("<p>after</p></div>", note), std::string::npos);
  // The depth is 4 for div, table, tr and td: the paragraph after the cut table sits at the
  // table's depth.
  EXPECT_EQ(Nesting(page), 4);
  // The engine puts a table around a cell without one: beyond the tables
  // allowed, such a cell is flattened too.
  EXPECT_EQ(BoundPage(Repeat("<table>", kMaxTableNesting) + "<td>q"), Repeat("<table>", kMaxTableNesting) + "q");
}

TEST(PageBounds, APageCutClosesWhatIsOpenAndSaysSo) {
  // The text runs out the cost while b, td, tr, table, body and html are open.
  const std::string page = BoundPage("<html><body><table><tr><td><b>" + Repeat("word ", 2000000));
  ASSERT_NE(page.find(kPageNote), std::string::npos);
  // They close innermost first. The note then follows in a new div that opens b again, so it keeps
  // the formatting that was in force.
  EXPECT_NE(page.find("</b></td></tr></table></body></html><div><b>" + kPageNote), std::string::npos);
  // Cut where every character is taken to stand in a narrow column: long before the bytes run out.
  const std::string narrow = BoundPage("<table><tr><td width=1>" + Repeat("x ", 2000000));
  EXPECT_LT(narrow.size(), 1000000u);
  // This page is ten characters past kMaxPageText, so the paragraph after it is dropped and the
  // note added. The small page below comes back unchanged.
  const std::string big(kMaxPageText + 10, 'x');
  const std::string cut = CutPage(big + "<p>beyond</p>");
  EXPECT_EQ(cut.find("beyond"), std::string::npos);
  EXPECT_NE(cut.find(kPageNote), std::string::npos);
  EXPECT_EQ(CutPage("<p>small</p>"), "<p>small</p>");
}

TEST(PageBounds, LongWordsAndLongRowsOfPicturesGetPlacesToBreak) {
  // A word of 1200 characters gains two zero-width spaces (U+200B) where a line may break, and
  // none of its characters is lost.
  const std::string word = BoundPage("<p>" + std::string(1200, 'x') + " ok</p>");
  EXPECT_EQ(Count(word, "\u200B"), 2u);
  EXPECT_EQ(Count(word, "x"), 1200u);
  // An entity is never cut in two.
  const std::string entities = BoundPage(Repeat("&nbsp;", 400));
  EXPECT_EQ(Count(entities, "&nbsp;"), 400u);
  // A paragraph of 450 pictures gains two empty divs between them for breaks, and every picture
  // stays.
  const std::string pictures = BoundPage("<p>" + Repeat("<img src=\"a.png\">", 450) + "</p>");
  EXPECT_EQ(Count(pictures, "<div></div>"), 2u);
  EXPECT_EQ(Count(pictures, "<img"), 450u);
}

// The course's own pages are within every bound: they come out as they went in.
TEST(PageBounds, TheDemoPagesComeOutUnchanged) {
  // Reads the demo course that sits beside the source directory the build names in KV_SOURCE_DIR.
  const std::filesystem::path demo = std::filesystem::path(KV_SOURCE_DIR) / ".." / "courses" / "demo";
  int pages = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(demo)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".htm" && extension != ".html") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Bytes are decoded from CP1251 to UTF-8 and passed through the form scanner before bounding.
    const std::string page = ScanHtmlForms(Cp1251ToUtf8(bytes)).Html;
    EXPECT_EQ(BoundPage(page), page) << entry.path();
    ++pages;
  }
  // Requires more than 50 pages, so that a wrong or empty directory cannot pass with nothing
  // checked.
  EXPECT_GT(pages, 50);
}

}  // namespace kv
