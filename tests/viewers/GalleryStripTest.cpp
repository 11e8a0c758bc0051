/*
 * Checks ParseGalleryList, which turns "thumbnail=picture;title" lines into entries with paths
 * resolved against a folder, and the thumbnail page TGalleryStrip builds from such entries. The
 * page lists every thumbnail, links each entry to its picture and frames it white, or red with no
 * link for the current entry. Between back and forward arrows, each arrow links to "$prev" or
 * "$next" or shows its off picture. Choose takes an entry name or "prev"/"next", moves the current
 * index and returns the command for the chosen picture.
 */
#include "viewers/GalleryStrip.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

const std::string kFolder = "c:\\book\\";

TGalleryStrip ThreeEntries() {
  TGalleryStrip strip;
  // The lines use CRLF, and the relative paths mix letter case. The third entry has an empty title
  // after its ';'.
  strip.SetEntries(ParseGalleryList("s\\A1.jpg=Big\\A1.JPG;Winter\r\ns\\a2.jpg=big\\a2.jpg;Spring\r\ns\\a3.jpg=big\\a3.jpg;", kFolder));
  strip.FPrevImage = "prev.gif";
  strip.FPrevImageOff = "prev_off.gif";
  strip.FNextImage = "next.gif";
  strip.FNextImageOff = "next_off.gif";
  return strip;
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search restarts one character after each hit, so overlapping matches count.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(GalleryList, LinesBecomeEntries) {
  struct Case {
    const char* line;
    TGalleryEntry entry;
  };
  const Case cases[] = {
      {"S\\One.JPG=Big\\One.JPG;The first; of all", {"c:\\book\\big\\one.jpg", "c:\\book\\s\\one.jpg", "The first; of all"}},
      {"t.gif=D:\\Pics\\X.gif; spaced ", {"d:\\pics\\x.gif", "c:\\book\\t.gif", " spaced "}},
      {"t.gif=p.gif", {"c:\\book\\p.gif", "c:\\book\\t.gif", ""}},
      {"lonely.gif", {"", "c:\\book\\lonely.gif", ""}},
      {"=p.gif;x", {"c:\\book\\p.gif", "", "x"}},
  };
  for (const Case& c : cases) {
    const auto entries = ParseGalleryList(c.line, kFolder);
    ASSERT_EQ(entries.size(), 1u) << c.line;
    EXPECT_EQ(entries[0].Name, c.entry.Name) << c.line;
    EXPECT_EQ(entries[0].Thumbnail, c.entry.Thumbnail) << c.line;
    EXPECT_EQ(entries[0].Title, c.entry.Title) << c.line;
  }
  EXPECT_TRUE(ParseGalleryList("", kFolder).empty());
  // The folder keeps its case: on this system "/Courses/" and "/courses/" are two folders.
  const auto below = ParseGalleryList("S/T.png=/Courses/Book/P.PNG;x", "/Courses/Book/");
  ASSERT_EQ(below.size(), 1u);
  // Only the relative part is lower-cased, with '/' turned to '\'. The name keeps the folder's
  // case on the part matching the folder and lower-cases the rest.
  EXPECT_EQ(below[0].Thumbnail, "/Courses/Book/s\\t.png");
  EXPECT_EQ(below[0].Name, "/Courses/Book/p.png");
}

TEST(GalleryStrip, NothingChosenFramesNothingAndTheBackArrowIsOff) {
  const std::string page = ThreeEntries().Page();
  EXPECT_EQ(page.substr(0, 6), "<html>");
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  EXPECT_NE(page.find("<td><img src=\"prev_off.gif\"></td>\r\n"), std::string::npos);
  EXPECT_NE(page.find("<td><a href=\"$next\"><img src=\"next.gif\" Active></a></td>\r\n"), std::string::npos);
  // With nothing chosen, each of the three entries is framed white.
  EXPECT_EQ(Occurrences(page, "bordercolor=\"#FFFFFF\""), 3);
  EXPECT_EQ(Occurrences(page, "#FF0000"), 0);
  EXPECT_NE(page.find("<a href=\"c:\\book\\big\\a2.jpg\"><img src=\"c:\\book\\s\\a2.jpg\"></a>"), std::string::npos);
  EXPECT_EQ(page.find("<center>"), std::string::npos);
}

TEST(GalleryStrip, TheChosenEntryIsFramedRedWithoutALink) {
  TGalleryStrip strip = ThreeEntries();
  // The command is the prefix, '*', and the picture name.
  EXPECT_EQ(strip.Choose("c:\\book\\big\\a2.jpg", "show"), "show*c:\\book\\big\\a2.jpg");
  EXPECT_EQ(strip.CurrentIndex(), 1);
  EXPECT_TRUE(strip.CanGoBack());
  EXPECT_TRUE(strip.CanGoOn());
  const std::string page = strip.Page();
  EXPECT_NE(page.find("bordercolor=\"#FF0000\"><tr><td><img src=\"c:\\book\\s\\a2.jpg\"></td></tr></table>\r\n"),
            std::string::npos);
  EXPECT_EQ(page.find("href=\"c:\\book\\big\\a2.jpg\""), std::string::npos);
  EXPECT_NE(page.find("<a href=\"$prev\"><img src=\"prev.gif\" Active></a>"), std::string::npos);
  EXPECT_EQ(strip.TitleOf("c:\\book\\big\\a2.jpg"), "Spring");
  // Any text that names no entry has an empty title.
  EXPECT_EQ(strip.TitleOf("$next"), "");
  EXPECT_EQ(strip.Choose("prev", "show"), "show*c:\\book\\big\\a1.jpg");
  EXPECT_EQ(strip.Choose("prev", "show"), "show*c:\\book\\big\\a1.jpg");  // at the first: the same entry again
}

TEST(GalleryStrip, StepsStopAtTheEnds) {
  struct Case {
    std::vector<std::string> choices;
    const char* lastCommand;
    int current;
  };
  const Case cases[] = {
      {{"next"}, "c:\\book\\big\\a2.jpg", 1},  // nothing chosen yet: index 0 counts as current
      {{"prev"}, "", 0},                       // nothing chosen and nothing before: no command
      {{"next", "next", "next", "next"}, "c:\\book\\big\\a3.jpg", 2},
      {{"c:\\book\\big\\a3.jpg", "prev", "prev", "prev"}, "c:\\book\\big\\a1.jpg", 0},
      {{"c:\\book\\big\\a2.jpg", "no such"}, "no such", 1},  // an unknown name changes nothing
  };
  for (const Case& c : cases) {
    TGalleryStrip strip = ThreeEntries();
    std::string command;
    // With an empty prefix, the command is the bare name, with no '*'.
    for (const std::string& choice : c.choices) command = strip.Choose(choice, "");
    EXPECT_EQ(command, c.lastCommand);
    EXPECT_EQ(strip.CurrentIndex(), c.current);
  }
}

TEST(GalleryStrip, AtTheLastEntryTheNextArrowIsOff) {
  TGalleryStrip strip = ThreeEntries();
  strip.SelectIndex(2);
  EXPECT_FALSE(strip.CanGoOn());
  const std::string page = strip.Page();
  EXPECT_NE(page.find("<td><img src=\"next_off.gif\"></td>"), std::string::npos);
  EXPECT_EQ(page.find("$next"), std::string::npos);
  strip.FNextImageOff.clear();  // no unusable picture: the arrow stays active
  // A cleared off picture makes the next arrow keep its "$next" link even at the last entry.
  EXPECT_NE(strip.Page().find("$next"), std::string::npos);
}

TEST(GalleryStrip, OddListsAndSettings) {
  TGalleryStrip strip;
  // A strip with no entries produces an empty page.
  EXPECT_EQ(strip.Page(), "");
  // Bare "\n" also separates lines. Two entries share p.gif, and quote, '&' and '<' must come out
  // as entities in the page.
  strip.SetEntries(ParseGalleryList("a.gif=p.gif\nb.gif=p.gif\nbare.gif\nq\"&<.gif=x\".gif", kFolder));
  strip.FCenter = true;
  strip.SelectName("c:\\book\\p.gif");
  EXPECT_EQ(strip.CurrentIndex(), 1);  // the later of two lines with the same picture
  const std::string page = strip.Page();
  // Red shows twice, though only index 1 is current; the two entries share p.gif.
  EXPECT_EQ(Occurrences(page, "#FF0000"), 2);
  EXPECT_NE(page.find("<td>\r\n<img src=\"c:\\book\\bare.gif\">\r\n</td>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"c:\\book\\x&quot;.gif\"><img src=\"c:\\book\\q&quot;&amp;&lt;.gif\">"), std::string::npos);
  // FCenter wraps the table in <center>; "rigthMargin" is the text the page writes.
  EXPECT_NE(page.find("rigthMargin=0>\r\n<center>\r\n<table border=\"0\"><tr>\r\n"), std::string::npos);
  EXPECT_NE(page.find("</tr></table>\r\n</center>\r\n</body>\r\n</html>\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kv
