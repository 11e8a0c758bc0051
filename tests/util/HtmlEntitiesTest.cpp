#include <gtest/gtest.h>

#include "TestSupport.h"
#include "util/HtmlEntities.h"

namespace kv {

TEST(HtmlEntities, TheTableHoldsTheNamesOfHtml4) {
  struct Case { const char* name; char32_t code; };
  for (const Case& c : {Case{"nbsp", 0xA0}, Case{"laquo", 0xAB}, Case{"raquo", 0xBB}, Case{"yuml", 0xFF},
                        Case{"Yuml", 0x178}, Case{"AElig", 0xC6}, Case{"aelig", 0xE6}, Case{"fnof", 0x192},
                        Case{"Omega", 0x3A9}, Case{"thetasym", 0x3D1}, Case{"mdash", 0x2014}, Case{"hellip", 0x2026},
                        Case{"euro", 0x20AC}, Case{"trade", 0x2122}, Case{"hArr", 0x21D4}, Case{"lang", 0x2329},
                        Case{"diams", 0x2666}, Case{"quot", '"'}, Case{"apos", '\''},
                        // Names are case-sensitive, and nothing else is one.
                        Case{"Nbsp", 0}, Case{"MDASH", 0}, Case{"amp;", 0}, Case{"", 0}, Case{"thetasymx", 0}})
    EXPECT_EQ(HtmlEntityCode(c.name), c.code) << c.name;
}

TEST(HtmlEntities, ReferencesAreReadAsTheBrowsersOfThatTimeReadThem) {
  struct Case { const char* written; THtmlPlace place; const char* shown; };
  constexpr auto T = THtmlPlace::Text;
  constexpr auto A = THtmlPlace::Attribute;
  for (const Case& c : {
           Case{"&laquo;Вода&raquo; &mdash; &#171;&#xBB;&#X2014;", T, "«Вода» — «»—"},
           Case{"&amp;lt; &lt;&gt;&quot;&apos;&nbsp;", T, "&lt; <>\"'\u00A0"},
           // Without ';': the old names are taken, the longest that fits; HTML 4's new ones are not.
           Case{"&amp &copy2004 &notin; &notin &noti; &mdash &euro", T, "& ©2004 ∉ ¬in ¬i; &mdash &euro"},
           // In an attribute an old name run on into letters, digits or '=' is part of a query.
           Case{"?a=1&copy=2&amp;b&ampx &amp", A, "?a=1&copy=2&b&ampx &"},
           // Unknown and broken references stay as written.
           Case{"&foo; &Mdash; & &; &#; &#x; &#xZ; a&b", T, "&foo; &Mdash; & &; &#; &#x; &#xZ; a&b"},
           // Numbers: ';' may be left out; none, surrogates and values past Unicode are U+FFFD; the
           // C1 range is read as Windows-1252, as its authors meant it.
           Case{"&#65&#x42;&#0;&#xD800;&#1114112;&#99999999999999;&#150;&#x80;&#x81;", T,
                "AB\uFFFD\uFFFD\uFFFD\uFFFD–€\u0081"},
           Case{"&", T, "&"},
       })
    EXPECT_EQ(DecodeHtmlReferences(c.written, c.place, TTextEncoding::Utf8), c.shown) << c.written;
}

TEST(HtmlEntities, InWindows1251ACharacterItLacksBecomesAQuestionMark) {
  EXPECT_EQ(DecodeHtmlReferences(test::W("&laquo;Ёж&raquo; &alpha;&#x4E2D;&#128512; &mdash;&#150;"), THtmlPlace::Text,
                                 TTextEncoding::Cp1251),
            test::W("«Ёж» ??? —–"));
}

TEST(HtmlEntities, AReferenceSaysHowLongItIs) {
  struct Case { const char* text; std::size_t pos; std::size_t length; char32_t code; };
  for (const Case& c : {Case{"x&amp;y", 1, 5, '&'}, Case{"&ampy", 0, 4, '&'}, Case{"&#1071;", 0, 7, 0x42F},
                        Case{"&#1071", 0, 6, 0x42F}}) {
    const auto reference = ReadHtmlReference(c.text, c.pos, THtmlPlace::Text);
    ASSERT_TRUE(reference) << c.text;
    EXPECT_EQ(reference->Length, c.length) << c.text;
    EXPECT_EQ(reference->Code, c.code) << c.text;
  }
  EXPECT_FALSE(ReadHtmlReference("a&", 1, THtmlPlace::Text));
  EXPECT_FALSE(ReadHtmlReference("ab", 0, THtmlPlace::Text));
}

}  // namespace kv
