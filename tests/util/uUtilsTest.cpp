/*
 * Checks the string, number, colour, path and text helpers through table-driven cases. Each case
 * gives an input, the expected result and, for helpers that take text by reference, what is left
 * in that text afterwards. Conversion failures are expected as EConvertError, and their messages
 * must quote the input as written. The path tests create a TTempCourse, and while it is alive the
 * program folder equals its folder.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {

TEST(SplitHelpers, SplitFirst) {
  struct Case { std::string text, sep, head, rest; };
  // SplitFirst returns the part before the first separator and leaves only the part after it in
  // the text. Without a separator, the whole text is the head and the rest is empty.
  for (const Case& c : {Case{"a//b//c", "//", "a", "b//c"}, Case{"abc", "//", "abc", ""},
                        Case{"//x", "//", "", "x"}, Case{"a*", "*", "a", ""}, Case{"", "*", "", ""}}) {
    std::string text = c.text;
    EXPECT_EQ(SplitFirst(text, c.sep), c.head) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(SplitHelpers, SplitLastAndLastPos) {
  std::string text = "one two three";
  // SplitLast keeps the separator on the part it returns: " three", not "three".
  EXPECT_EQ(SplitLast(text, " "), " three");
  EXPECT_EQ(text, "one two");
  std::string none = "abc";
  EXPECT_EQ(SplitLast(none, "#"), "abc");
  EXPECT_EQ(none, "");

  // LastPos returns the 1-based index of the last character of the final match, and 0 for no
  // match. For example, the last "//" in "a//b//c" covers positions 5 and 6, so the result is 6.
  EXPECT_EQ(LastPos("a", "abca"), 4);
  EXPECT_EQ(LastPos(" ", " abc"), 0);  // start position 1 is not tried here
  EXPECT_EQ(LastPos("ab", "ab"), 2);   // ... but is when it is the first candidate
  EXPECT_EQ(LastPos("abc", "ab"), 0);
  EXPECT_EQ(LastPos("//", "a//b//c"), 6);
}

TEST(SplitHelpers, TakeCharsAndHeadBefore) {
  std::string text = "abc";
  // TakeChars cuts the first n characters off the text. A count past the end takes everything and
  // leaves the text empty.
  EXPECT_EQ(TakeChars(2, text), "ab");
  EXPECT_EQ(text, "c");
  text = "abc";
  EXPECT_EQ(TakeChars(4, text), "abc");
  EXPECT_EQ(text, "");
  EXPECT_EQ(HeadBefore("page.htm#top", "#"), "page.htm");
  EXPECT_EQ(HeadBefore("page.htm", "#"), "page.htm");
}

TEST(Values, ParseColorReadsBothOrders) {
  // A '#' value has its first and last byte pairs swapped, while bare and '$' hex is taken as
  // written. For example, "#FF8000" becomes 0x0080FF.
  EXPECT_EQ(ParseColor("#FF0000"), 0x0000FFu);
  EXPECT_EQ(ParseColor("FF0000"), 0xFF0000u);
  EXPECT_EQ(ParseColor("$FF"), 0xFFu);
  EXPECT_EQ(ParseColor("#FF8000"), 0x0080FFu);
  // Only the first six digits are swapped pairwise, and shorter text comes back unchanged.
  EXPECT_EQ(SwapRgb("AABBCCDD"), "CCBBAA");
  EXPECT_EQ(SwapRgb("ABCDE"), "ABCDE");
  for (const char* bad : {"", "#", "white", "#GG0000", "$-1", "123456789"})
    EXPECT_THROW(ParseColor(bad), EConvertError) << bad;
}

TEST(Values, StrToIntAndParseBool) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("-7"), -7);
  // A '$' prefix reads hex, so "$1F" is 31. The full signed 32-bit range is accepted, and one past
  // the maximum is rejected.
  EXPECT_EQ(StrToInt("$1F"), 31);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "12a", "$", "2147483648", "1.5"}) EXPECT_THROW(StrToInt(bad), EConvertError) << bad;

  // Surrounding blanks and letter case are ignored. The second argument is the fallback.
  EXPECT_TRUE(ParseBool("  TRUE \t", false));
  EXPECT_TRUE(ParseBool("1", false));
  EXPECT_FALSE(ParseBool("False", true));
  EXPECT_TRUE(ParseBool("yes", true));
  EXPECT_FALSE(ParseBool("", false));
  EXPECT_EQ(BoolText(true), "1");
  EXPECT_TRUE(IsEven(-4));
  EXPECT_FALSE(IsEven(-3));
}

TEST(Values, ConversionErrorsNameTheValueAsWritten) {
  struct Case { std::string text; bool colour; std::string message; };
  for (const Case& c : {
           // Messages put the input in quotes, followed by a dash and a fixed phrase.
           Case{"1x", false, "\"1x\" — не целое число"},
           Case{"", false, "\"\" — не целое число"},
           Case{"2147483648", false, "\"2147483648\" — не целое число"},
           Case{"#12345G", true, "\"#12345G\" — не цвет"},
           Case{"-2147483648", true, "\"-2147483648\" — не цвет"},  // read as "$-2147483648", shown as written
           Case{"white", true, "\"white\" — не цвет"},
           Case{std::string(100, '7') + "x", false, "\"" + std::string(60, '7') + "...\" — не целое число"},
       }) {
    try {
      if (c.colour) ParseColor(c.text);
      else StrToInt(c.text);
      ADD_FAILURE() << c.text;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), test::W(c.message)) << c.text;
    }
  }
}

TEST(Paths, MessagesShowAPathWithOneSeparator) {
  struct Case { const char* path; const char* shown; };
  // An absolute path with a leading '/' is shown with '/' throughout. A relative path or a drive
  // path is shown with '\' throughout.
  for (const Case& c : {Case{"/home/u/course/content\\info\\a.htm", "/home/u/course/content/info/a.htm"},
                        Case{"content\\info/a.htm", "content\\info\\a.htm"},
                        Case{"C:/course\\a.htm", "C:\\course\\a.htm"},
                        Case{"", ""}})
    EXPECT_EQ(DisplayPath(c.path), c.shown) << c.path;
}

TEST(Paths, ResolvePath) {
  EXPECT_EQ(ResolvePath("pics\\a.gif", "C:\\Course\\content"), "C:\\Course\\content\\pics\\a.gif");
  // Each ".." drops one folder from the base. The trailing '\' of the base adds no extra level.
  EXPECT_EQ(ResolvePath("..\\..\\b.htm", "C:\\Course\\content\\x\\"), "C:\\Course\\b.htm");
  EXPECT_EQ(ResolvePath("img/a.gif", "C:\\c\\"), "C:\\c\\img\\a.gif");
  // Only the joined part is written with '\'. The base keeps its own '/' separators.
  EXPECT_EQ(ResolvePath("../b.htm", "/srv/course/content/"), "/srv/course\\b.htm");
  EXPECT_EQ(ResolvePath("..\\..\\..\\..\\b.htm", "/srv/x/"), "/b.htm");  // never above the root
  // A relative argument that is already absolute, by drive or by leading '/', is returned
  // unchanged, whatever the base.
  EXPECT_EQ(ResolvePath("C:\\x.htm", "D:\\base"), "C:\\x.htm");
  EXPECT_EQ(ResolvePath("/etc/x.htm", "D:\\base"), "/etc/x.htm");
  test::TTempCourse course;
  // An empty base resolves against the temporary course folder.
  EXPECT_EQ(ResolvePath("a.htm", ""), course.Native() + "a.htm");
}

TEST(Paths, ProgramPathAndFolders) {
  test::TTempCourse course;
  EXPECT_EQ(ProgramFolder(), course.Native());
  // A leading '\' on the relative part is ignored, so both spellings give the same path.
  EXPECT_EQ(ProgramPath("\\content\\a.htm"), ProgramPath("content\\a.htm"));
  EXPECT_EQ(ProgramPath("content\\a.htm"), course.Native() + "content\\a.htm");
  EXPECT_EQ(ProgramPath("C:\\a.htm"), "C:\\a.htm");
  EXPECT_EQ(ProgramPath(""), "");
  EXPECT_EQ(IncludeBackslash("C:\\a"), "C:\\a\\");
  // A path that already ends in either separator gets nothing added, and empty text stays empty.
  EXPECT_EQ(IncludeBackslash("/a/"), "/a/");
  EXPECT_EQ(IncludeBackslash(""), "");
  EXPECT_EQ(ExcludeBackslash("C:\\a\\"), "C:\\a");
  EXPECT_EQ(AddSuffixBeforeExt("page.html", "#2"), "page#2.html");
  // Only the dot in the file name counts as an extension. The dot in the folder name "content.v2"
  // is passed over, so the suffix goes at the end.
  EXPECT_EQ(AddSuffixBeforeExt("content.v2\\page", "#2"), "content.v2\\page#2");
  EXPECT_EQ(ExtractFilePath("C:\\course\\interface.dat"), "C:\\course\\");
}

TEST(Texts, ShortenText) {
  // Twelve characters with limit 8 become five letters plus "...", which is 8 in all. Without a
  // space, "abcdefgh" with limit 4 keeps three letters and gets no dots.
  EXPECT_EQ(ShortenText(test::W("Глава первая"), 8), test::W("Глава..."));
  EXPECT_EQ(ShortenText("abcdefgh", 4), "abc");
  EXPECT_EQ(ShortenText("abcd", 4), "abc");  // exactly n characters is shortened
  EXPECT_EQ(ShortenText("abc", 4), "abc");
  EXPECT_EQ(ShortenText("abcdefgh", 0), "abcdefgh");
}

TEST(Texts, CollapseSpaces) {
  // CR and LF are removed outright rather than turned into spaces, so the letters join. Runs of
  // spaces then shrink to one.
  EXPECT_EQ(CollapseSpaces("a\r\nb"), "ab");
  EXPECT_EQ(CollapseSpaces("a   b"), "a b");
  EXPECT_EQ(CollapseSpaces("a \r\n  b"), "a b");
  EXPECT_EQ(CollapseSpaces("  "), " ");
}

TEST(Texts, FindInList) {
  const std::vector<std::string> list = {test::W("Вода"), test::W("Воздух"), test::W("Почва")};
  std::vector<int> steps;
  const auto progress = [&](int index) { steps.push_back(index); };
  // The search ignores case. Progress received 1 and then 2 while the match was at index 1.
  EXPECT_EQ(FindInList(list, test::W("ВОЗ"), 0, progress, false), 1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  // With the last flag set, the match must begin the item: "оздух" only occurs inside "Воздух", so
  // it is rejected. Starting at index 1 also skips "Вода" for "в".
  EXPECT_EQ(FindInList(list, test::W("оздух"), 0, {}, true), -1);
  EXPECT_EQ(FindInList(list, test::W("оздух"), 0, {}, false), 1);
  EXPECT_EQ(FindInList(list, test::W("в"), 1, {}, true), 1);
  // An empty search text finds nothing, and so does a start index past the last item.
  EXPECT_EQ(FindInList(list, "", 0, {}, false), -1);
  EXPECT_EQ(FindInList(list, test::W("вода"), 3, {}, false), -1);
}

}  // namespace kv
