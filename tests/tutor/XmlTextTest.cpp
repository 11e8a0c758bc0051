/*
 * Feeds small course files through LoadCourseXml and checks what the text readers return. Each
 * case is written once as an attribute and once as element text, under a Windows-1251 declaration,
 * a UTF-8 declaration, a byte order mark or no head at all. AttributeText, ElementText and
 * InnerText must all give the same course text, with '?' for characters Windows-1251 lacks.
 * Further tests cover markup inside an element and the line-numbered messages for broken files.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tutor/XmlText.h"

namespace kv {
namespace {

using test::W;

constexpr const char* kCp1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";
constexpr const char* kUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr const char* kBom = "\xEF\xBB\xBF";

// All 128 bytes from 0x80 to 0xFF; with no head they must come back byte for byte.
std::string HighBytes() {
  std::string bytes;
  for (int i = 0x80; i < 0x100; ++i) bytes += static_cast<char>(i);
  return bytes;
}

}  // namespace

TEST(XmlText, TextsAndAttributesComeOutAsCourseText) {
  struct Case { std::string head, written, expected; };
  for (const Case& c : {
           Case{kCp1251, W("&#171;кавычки&#187;"), W("«кавычки»")},
           Case{"", W("тире &#8212; и &#x2116;"), W("тире — и №")},
           Case{kCp1251, "&lt;b&gt; &amp; &quot;", "<b> & \""},
           Case{"", HighBytes(), HighBytes()},  // raw Windows-1251 bytes stay as they are
           Case{kUtf8, "«кавычки» &#8212; Ёж", W("«кавычки» — Ёж")},
           Case{kBom, "Ёж &#171;", W("Ёж «")},
           // Characters Windows-1251 lacks: a CJK one, an emoji, written raw or as references.
           Case{kCp1251, "a&#x4E2D;b&#128512;c", "a?b?c"},
           Case{kUtf8, "a\xE4\xB8\xAD" "b", "a?b"},
       }) {
    // The head goes first, so a declaration or byte order mark opens the file before the root
    // element.
    const std::string bytes = c.head + "<r a=\"" + c.written + "\"><e>" + c.written + "</e></r>";
    pugi::xml_document document;
    std::string error;
    // On failure root is empty and error says why, which the assertion prints.
    const pugi::xml_node root = LoadCourseXml(bytes, document, "r", error);
    ASSERT_TRUE(root) << error << " for " << c.written;
    EXPECT_EQ(AttributeText(root, "a"), c.expected) << c.written;
    EXPECT_EQ(ElementText(root.child("e")), c.expected) << c.written;
    EXPECT_EQ(InnerText(root.child("e")), c.expected) << c.written;
  }
}

TEST(XmlText, MarkupInsideATextIsWrittenOutInCourseText) {
  pugi::xml_document document;
  std::string error;
  const pugi::xml_node root =
      LoadCourseXml(W("<r><e>Что <b title=\"&#171;\">&#171;это&#187;</b> &amp;?</e></r>"), document, "r", error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(InnerText(root.child("e")), W("Что <b title=\"«\">«это»</b> &?"));
  // ElementText stops at the first child element, while InnerText writes the child out again as
  // markup with its references read.
  EXPECT_EQ(ElementText(root.child("e")), W("Что "));
}

TEST(XmlText, BrokenFilesSayWhatAndWhere) {
  struct Case { std::string bytes, error; };
  for (const Case& c : {
           Case{"<r><e></r>", "строка 1: закрывающий тег не тот, что ждали, или тег не закрыт"},
           Case{W("<r>\r\n<e>Вода</e>\n<e a=></e></r>"), "строка 3: ошибка в атрибуте"},
           Case{"", "в файле нет ни одного элемента"},
           Case{"<other/>", "нет элемента r"},
       }) {
    pugi::xml_document document;
    std::string error;
    EXPECT_FALSE(LoadCourseXml(c.bytes, document, "r", error)) << c.bytes;
    EXPECT_EQ(error, W(c.error)) << c.bytes;
  }
}

}  // namespace kv
