/*
 * Tests TSearchMatcher, which normalises the typed text and tests runs of page text against it.
 * Without word forms it matches a case-insensitive substring; with them it matches a sequence of
 * words compared by stem. Besides Matches, FindIn gives the start and length of the next
 * occurrence from a position. MayOccurIn is a quick test on a raw page that can only rule a page
 * out. Cases pass through test::W, so each character is a single byte.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "search/SearchMatcher.h"

namespace kv {

using test::W;

struct TMatchCase {
  const char* typed;
  const char* run;
  bool match;
};

// A new matcher is built for each case, so each typed text is normalised afresh.
void ExpectMatches(bool wordForms, std::initializer_list<TMatchCase> cases) {
  for (const TMatchCase& c : cases) {
    TSearchMatcher matcher(W(c.typed), wordForms);
    EXPECT_EQ(matcher.Matches(W(c.run)), c.match) << "'" << c.typed << "' in '" << c.run << "'";
  }
}

TEST(SearchMatcher, SearchTextIsTrimmedLowerCasedWithSingleSpaces) {
  // Whitespace of any kind is trimmed and collapsed to one space, and letters, Cyrillic included,
  // are lower-cased, whether or not word forms are on.
  EXPECT_EQ(TSearchMatcher(W("  Горная\t\tВОДА \r\n"), false).SearchText(), W("горная вода"));
  EXPECT_EQ(TSearchMatcher(W("  Горная  Вода "), true).SearchText(), W("горная вода"));
  EXPECT_TRUE(TSearchMatcher(" \t\r\n ", false).Empty());
}

TEST(SearchMatcher, SubstringWithoutRegardToCase) {
  // Case is ignored, but without word forms ё and е stay different letters.
  ExpectMatches(false, {
                           {" Вода ", "Вода", true},
                           {"вода", "ВОДА", true},
                           {"ВоДа", "горная вода течёт", true},
                           {"вод", "водопад", true},
                           {"вода", "водопад", false},
                           {"water", "Fresh WATER", true},
                           {"ёж", "Ёжик", true},
                           {"еж", "ёжик", false},  // a substring is compared letter for letter
                           {"вода", "вод а", false},
                       });
}

TEST(SearchMatcher, WhiteSpaceInARunCountsAsOneSpace) {
  // Any run of whitespace in the page, line breaks included, counts as one space. A space can be
  // neither added nor dropped.
  ExpectMatches(false, {
                           {"горная вода", "горная\r\nвода", true},
                           {"горная вода", "горная\nвода", true},
                           {"горная вода", "горная \r\n  вода", true},
                           {"горная вода", "горная\tвода", true},
                           {"горная вода", "горная     вода", true},
                           {"горная  вода", "горная вода", true},
                           {"горнаявода", "горная\r\nвода", false},
                           {"горная вода", "горнаявода", false},
                       });
}

TEST(SearchMatcher, EmptySearchTextMatchesNothing) {
  for (const char* typed : {"", "   ", "\r\n"}) {
    TSearchMatcher matcher(typed, false);
    // A blank search matches nothing, not even an empty run, and all of the entry points agree.
    EXPECT_FALSE(matcher.Matches("")) << typed;
    EXPECT_FALSE(matcher.Matches("anything")) << typed;
    EXPECT_FALSE(matcher.FindIn("anything").Found()) << typed;
    EXPECT_FALSE(matcher.MayOccurIn("anything")) << typed;
  }
}

TEST(SearchMatcher, WordFormsCompareStems) {
  // Each typed word must match a whole word of the run by stem, in the same order, with only
  // spaces or punctuation between. Here ё and е are the same letter, a match must begin where a
  // word begins, and numbers match only whole, so 7 is not in 17.
  ExpectMatches(true, {
                          {"вода", "Воды", true},
                          {"вода", "с водой", true},
                          {"Вода", "о воде и земле", true},
                          {"вода", "ВОДУ", true},
                          {"воды", "вода", true},
                          {"вода", "водопад", false},
                          {"вода", "подводный", false},  // a word's end is no word
                          {"ёлка", "на елке", true},
                          {"елка", "Ёлки", true},
                          {"water", "waters", true},
                          {"water", "Watering", true},
                          {"dying", "the die is cast", true},
                          {"горная вода", "горные воды", true},
                          {"горная вода", "горной, водой", true},
                          {"горная вода", "горной\r\nводы", true},
                          {"горная вода", "горные чистые воды", false},
                          {"горная вода", "воды горные", false},
                          {"горная вода", "горные", false},
                          {"H2O", "формула h2o", true},
                          {"7", "в 7 классе", true},
                          {"7", "в 17 классе", false},
                      });
}

TEST(SearchMatcher, WordFormsWithoutWordsSearchTheText) {
  TSearchMatcher matcher("+-", true);
  // Text with no letters or digits has no words to stem, so the matcher searches for the text
  // itself.
  EXPECT_FALSE(matcher.ComparesWordForms());
  EXPECT_TRUE(matcher.Matches("a+-b"));
  EXPECT_TRUE(TSearchMatcher(W("вода"), true).ComparesWordForms());
  EXPECT_FALSE(TSearchMatcher(W("вода"), false).ComparesWordForms());
}

TEST(SearchMatcher, FindInGivesEachOccurrenceInTurn) {
  struct Case {
    bool wordForms;
    const char* typed;
    const char* text;
    std::vector<std::pair<std::size_t, std::size_t>> found;
  };
  for (const Case& c : {
           Case{false, "вод", "Вода и водопад", {{0, 3}, {7, 3}}},
           Case{false, "горная вода", "Горная\n вода, горная вода", {{0, 12}, {14, 11}}},
           Case{true, "вода", "Вода, воды, водопад и водой", {{0, 4}, {6, 4}, {22, 5}}},
           Case{true, "горная вода", "горные  воды; горная", {{0, 12}}},
           Case{true, "вода", "подводный", {}},
       }) {
    TSearchMatcher matcher(W(c.typed), c.wordForms);
    const std::string text = W(c.text);
    std::vector<std::pair<std::size_t, std::size_t>> found;
    // Each further search starts one past the last start. A length covers the whitespace as it
    // stands, so the first phrase is 6 + 1 + 1 + 4 = 12 long. With word forms the length is that
    // of the word found, 5 for водой. The trailing горная alone is no match.
    for (TTextMatch m = matcher.FindIn(text); m.Found(); m = matcher.FindIn(text, m.Start + 1))
      found.emplace_back(m.Start, m.Length);
    EXPECT_EQ(found, c.found) << c.typed << " in " << c.text;
  }
}

TEST(SearchMatcher, PageFilterPassesOnlyPagesThatMayMatch) {
  struct Case {
    bool wordForms;
    const char* typed;
    const char* page;
    bool may;
  };
  for (const Case& c : {
           Case{false, "вода", "<p>ВОДА</p>", true},
           Case{false, "вода", "<p>огонь</p>", false},
           Case{false, "горная вода", "<p>Горная</p> <b>вода</b>", true},
           Case{false, "горная вода", "<p>горная</p>", true},  // the longest piece is looked for
           Case{false, "горная вода", "<p>вода</p>", false},
           Case{false, "вода", "<p>&nbsp;огонь &amp; &lt;</p>", false},
           Case{false, "AT&T", "<p>AT&amp;T</p>", true},  // "&" decoded from the reference
           Case{false, "caf", "<p>&#99;af</p>", true},
           Case{false, "caf", "<p>&#x43;af</p>", true},
           Case{false, "caf", "<p>&#100;af</p>", false},
           Case{false, "А", "<p>&Agrave;</p>", true},  // Latin-1 names are Windows-1251 letters
           Case{false, "caf", "<p>&#99 &c;af</p>", false},
           Case{true, "вода", "<p>Водой</p>", true},
           Case{true, "ёлка", "<p>елки</p>", true},
           Case{true, "вода", "<p>огонь</p>", false},
       }) {
    // Only the longest typed piece is looked for, so a page with горная alone passes while one
    // with only вода does not. Decimal and hex character references are decoded before comparing;
    // one without its semicolon is not. With word forms, stems are looked for, with ё read as е.
    TSearchMatcher matcher(W(c.typed), c.wordForms);
    EXPECT_EQ(matcher.MayOccurIn(W(c.page)), c.may) << c.typed << " in " << c.page;
  }
}

}  // namespace kv
