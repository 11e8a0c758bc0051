// HTML character references: the named entities of HTML 4.01 (with XHTML's
// &apos;) and numeric references, read the way the browsers that course pages
// were written for read them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The code point of an entity name (case-sensitive, without '&' and ';'); 0 when there is none.
char32_t HtmlEntityCode(std::string_view name);

// Where a reference stands. In an attribute value a name written without ';'
// and followed by a letter, a digit or '=' stays as written, so that a link
// such as "?a=1&copy=2" keeps its query.
enum class THtmlPlace { Text, Attribute };

struct THtmlReference {
  char32_t Code = 0;
  std::size_t Length = 0;  // from the '&' on, the ';' included when there is one
};

// The reference whose '&' is at `pos`; none when the text there stands for itself.
std::optional<THtmlReference> ReadHtmlReference(std::string_view text, std::size_t pos, THtmlPlace place);

enum class TTextEncoding { Utf8, Cp1251 };

// The text with each reference replaced by its character in `encoding` (one
// that Windows-1251 lacks becomes '?'); every other byte is copied as it is.
std::string DecodeHtmlReferences(std::string_view text, THtmlPlace place, TTextEncoding encoding);

// Text written into a page or a double-quoted attribute exactly as it reads:
// '<', '>', '"' and every '&' become references (file names, grid cells).
std::string EscapeHtml(std::string_view text);

// Plain text made safe to write into a page or a double-quoted attribute:
// '<', '>', '"' and every '&' that starts no reference are written as
// references. A reference already in the text ("&nbsp;", "&#169;", even
// "&nbsp" as old pages write it) stays, so that text written for a page
// keeps its characters; it can only ever stand for one character.
std::string EscapeHtmlKeepingReferences(std::string_view text);

}  // namespace kv
