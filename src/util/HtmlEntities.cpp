/*
 * Decodes and escapes HTML character references the way browsers read them. ReadHtmlReference is
 * the single reader: at an '&' it hands off to ReadNumeric or ReadNamed. These return the code
 * point and the number of bytes the reference spans, or nothing when the text stays literal.
 * DecodeHtmlReferences walks a text from '&' to '&' and writes each code point as UTF-8 or
 * Windows-1251. EscapeHtmlKeepingReferences uses the same reader to leave existing references
 * untouched. Named references are found in kEntities by binary search, so the table must stay
 * sorted in byte order of the names.
 */
#include "HtmlEntities.h"

#include <algorithm>
#include <iterator>

#include "Cp1251.h"

namespace kv {
namespace {

// One named reference: its name as written, case included, and its code point.
struct TEntity {
  std::string_view Name;
  char32_t Code;
};

// The 252 names of HTML 4.01 and XHTML's apos, sorted by name for the search.
constexpr TEntity kEntities[] = {
    {"AElig", 0x00C6}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Agrave", 0x00C0}, {"Alpha", 0x0391},
    {"Aring", 0x00C5}, {"Atilde", 0x00C3}, {"Auml", 0x00C4}, {"Beta", 0x0392}, {"Ccedil", 0x00C7},
    {"Chi", 0x03A7}, {"Dagger", 0x2021}, {"Delta", 0x0394}, {"ETH", 0x00D0}, {"Eacute", 0x00C9},
    {"Ecirc", 0x00CA}, {"Egrave", 0x00C8}, {"Epsilon", 0x0395}, {"Eta", 0x0397}, {"Euml", 0x00CB},
    {"Gamma", 0x0393}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Igrave", 0x00CC}, {"Iota", 0x0399},
    {"Iuml", 0x00CF}, {"Kappa", 0x039A}, {"Lambda", 0x039B}, {"Mu", 0x039C}, {"Ntilde", 0x00D1}, {"Nu", 0x039D},
    {"OElig", 0x0152}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4}, {"Ograve", 0x00D2}, {"Omega", 0x03A9},
    {"Omicron", 0x039F}, {"Oslash", 0x00D8}, {"Otilde", 0x00D5}, {"Ouml", 0x00D6}, {"Phi", 0x03A6},
    {"Pi", 0x03A0}, {"Prime", 0x2033}, {"Psi", 0x03A8}, {"Rho", 0x03A1}, {"Scaron", 0x0160}, {"Sigma", 0x03A3},
    {"THORN", 0x00DE}, {"Tau", 0x03A4}, {"Theta", 0x0398}, {"Uacute", 0x00DA}, {"Ucirc", 0x00DB},
    {"Ugrave", 0x00D9}, {"Upsilon", 0x03A5}, {"Uuml", 0x00DC}, {"Xi", 0x039E}, {"Yacute", 0x00DD},
    {"Yuml", 0x0178}, {"Zeta", 0x0396}, {"aacute", 0x00E1}, {"acirc", 0x00E2}, {"acute", 0x00B4},
    {"aelig", 0x00E6}, {"agrave", 0x00E0}, {"alefsym", 0x2135}, {"alpha", 0x03B1}, {"amp", 0x0026},
    {"and", 0x2227}, {"ang", 0x2220}, {"apos", 0x0027}, {"aring", 0x00E5}, {"asymp", 0x2248},
    {"atilde", 0x00E3}, {"auml", 0x00E4}, {"bdquo", 0x201E}, {"beta", 0x03B2}, {"brvbar", 0x00A6},
    {"bull", 0x2022}, {"cap", 0x2229}, {"ccedil", 0x00E7}, {"cedil", 0x00B8}, {"cent", 0x00A2}, {"chi", 0x03C7},
    {"circ", 0x02C6}, {"clubs", 0x2663}, {"cong", 0x2245}, {"copy", 0x00A9}, {"crarr", 0x21B5}, {"cup", 0x222A},
    {"curren", 0x00A4}, {"dArr", 0x21D3}, {"dagger", 0x2020}, {"darr", 0x2193}, {"deg", 0x00B0},
    {"delta", 0x03B4}, {"diams", 0x2666}, {"divide", 0x00F7}, {"eacute", 0x00E9}, {"ecirc", 0x00EA},
    {"egrave", 0x00E8}, {"empty", 0x2205}, {"emsp", 0x2003}, {"ensp", 0x2002}, {"epsilon", 0x03B5},
    {"equiv", 0x2261}, {"eta", 0x03B7}, {"eth", 0x00F0}, {"euml", 0x00EB}, {"euro", 0x20AC}, {"exist", 0x2203},
    {"fnof", 0x0192}, {"forall", 0x2200}, {"frac12", 0x00BD}, {"frac14", 0x00BC}, {"frac34", 0x00BE},
    {"frasl", 0x2044}, {"gamma", 0x03B3}, {"ge", 0x2265}, {"gt", 0x003E}, {"hArr", 0x21D4}, {"harr", 0x2194},
    {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0x00ED}, {"icirc", 0x00EE}, {"iexcl", 0x00A1},
    {"igrave", 0x00EC}, {"image", 0x2111}, {"infin", 0x221E}, {"int", 0x222B}, {"iota", 0x03B9},
    {"iquest", 0x00BF}, {"isin", 0x2208}, {"iuml", 0x00EF}, {"kappa", 0x03BA}, {"lArr", 0x21D0},
    {"lambda", 0x03BB}, {"lang", 0x2329}, {"laquo", 0x00AB}, {"larr", 0x2190}, {"lceil", 0x2308},
    {"ldquo", 0x201C}, {"le", 0x2264}, {"lfloor", 0x230A}, {"lowast", 0x2217}, {"loz", 0x25CA}, {"lrm", 0x200E},
    {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", 0x003C}, {"macr", 0x00AF}, {"mdash", 0x2014},
    {"micro", 0x00B5}, {"middot", 0x00B7}, {"minus", 0x2212}, {"mu", 0x03BC}, {"nabla", 0x2207},
    {"nbsp", 0x00A0}, {"ndash", 0x2013}, {"ne", 0x2260}, {"ni", 0x220B}, {"not", 0x00AC}, {"notin", 0x2209},
    {"nsub", 0x2284}, {"ntilde", 0x00F1}, {"nu", 0x03BD}, {"oacute", 0x00F3}, {"ocirc", 0x00F4},
    {"oelig", 0x0153}, {"ograve", 0x00F2}, {"oline", 0x203E}, {"omega", 0x03C9}, {"omicron", 0x03BF},
    {"oplus", 0x2295}, {"or", 0x2228}, {"ordf", 0x00AA}, {"ordm", 0x00BA}, {"oslash", 0x00F8},
    {"otilde", 0x00F5}, {"otimes", 0x2297}, {"ouml", 0x00F6}, {"para", 0x00B6}, {"part", 0x2202},
    {"permil", 0x2030}, {"perp", 0x22A5}, {"phi", 0x03C6}, {"pi", 0x03C0}, {"piv", 0x03D6}, {"plusmn", 0x00B1},
    {"pound", 0x00A3}, {"prime", 0x2032}, {"prod", 0x220F}, {"prop", 0x221D}, {"psi", 0x03C8}, {"quot", 0x0022},
    {"rArr", 0x21D2}, {"radic", 0x221A}, {"rang", 0x232A}, {"raquo", 0x00BB}, {"rarr", 0x2192},
    {"rceil", 0x2309}, {"rdquo", 0x201D}, {"real", 0x211C}, {"reg", 0x00AE}, {"rfloor", 0x230B},
    {"rho", 0x03C1}, {"rlm", 0x200F}, {"rsaquo", 0x203A}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
    {"scaron", 0x0161}, {"sdot", 0x22C5}, {"sect", 0x00A7}, {"shy", 0x00AD}, {"sigma", 0x03C3},
    {"sigmaf", 0x03C2}, {"sim", 0x223C}, {"spades", 0x2660}, {"sub", 0x2282}, {"sube", 0x2286}, {"sum", 0x2211},
    {"sup", 0x2283}, {"sup1", 0x00B9}, {"sup2", 0x00B2}, {"sup3", 0x00B3}, {"supe", 0x2287}, {"szlig", 0x00DF},
    {"tau", 0x03C4}, {"there4", 0x2234}, {"theta", 0x03B8}, {"thetasym", 0x03D1}, {"thinsp", 0x2009},
    {"thorn", 0x00FE}, {"tilde", 0x02DC}, {"times", 0x00D7}, {"trade", 0x2122}, {"uArr", 0x21D1},
    {"uacute", 0x00FA}, {"uarr", 0x2191}, {"ucirc", 0x00FB}, {"ugrave", 0x00F9}, {"uml", 0x00A8},
    {"upsih", 0x03D2}, {"upsilon", 0x03C5}, {"uuml", 0x00FC}, {"weierp", 0x2118}, {"xi", 0x03BE},
    {"yacute", 0x00FD}, {"yen", 0x00A5}, {"yuml", 0x00FF}, {"zeta", 0x03B6}, {"zwj", 0x200D}, {"zwnj", 0x200C},
};

// The build fails if the table does not hold exactly 253 entries.
static_assert(std::size(kEntities) == 253);

// The longest name in the table, which caps the prefixes ReadNamed tries; no longer prefix can be
// an entity.
constexpr std::size_t LongestName() {
  std::size_t longest = 0;
  for (const TEntity& entity : kEntities) longest = std::max(longest, entity.Name.size());
  return longest;
}

// Names that browsers took without the closing ';': those HTML had before
// version 4 (every one below U+0100). XHTML's apos came too late to be one.
bool TakenWithoutSemicolon(const TEntity& entity) { return entity.Code < 0x100 && entity.Name != "apos"; }

// What browsers show for references to the C1 controls 0x80..0x9F: the
// characters of Windows-1252, which is what the authors who wrote them meant
// (&#150; is an en dash). The five bytes Windows-1252 leaves unassigned stay.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kPastUnicode = 0x110000;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// The digit's value in base 10 or 16, or -1 for a character that is not a digit, which ends the
// number.
int DigitValue(char c, bool hex) {
  if (IsAsciiDigit(c)) return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const TEntity* FindEntity(std::string_view name) {
  // Binary search over the sorted table. string_view's < compares bytes, so upper-case names sort
  // before lower-case ones, as they do in the table.
  const auto* found = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                                       [](const TEntity& entity, std::string_view key) { return entity.Name < key; });
  // lower_bound only gives the first name not less than the key, so an exact match is still
  // required.
  return found != std::end(kEntities) && found->Name == name ? found : nullptr;
}

// The character a numeric reference stands for: none, a surrogate or a value
// past Unicode gives U+FFFD.
char32_t NumericCode(char32_t value) {
  // Zero, surrogates and anything past U+10FFFF all become U+FFFD.
  if (value == 0 || value >= kPastUnicode || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  // 0x80..0x9F index kWindows1252 from 0, so &#x80; reads entry 0.
  if (value >= 0x80 && value <= 0x9F) return kWindows1252[value - 0x80];
  return value;
}

// "&#" digits [";"]; at least one digit, or the text stays as written.
std::optional<THtmlReference> ReadNumeric(std::string_view text, std::size_t pos) {
  // pos is the '&' and pos + 1 the '#'; the digits start after an optional 'x' or 'X'.
  std::size_t i = pos + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digits = i;
  // value is at most 0x110000 before each step, so value * 16 + 15 stays far below 2^32 and the
  // cap itself cannot overflow.
  char32_t value = 0;
  // The value stops growing past Unicode, however many digits follow.
  for (int digit = 0; i < text.size() && (digit = DigitValue(text[i], hex)) >= 0; ++i)
    value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), kPastUnicode);
  // No digits, as in "&#;" or "&#x;", means no reference, and the caller copies the '&' literally.
  if (i == digits) return std::nullopt;
  // The ';' is optional and consumed when present: "&#x41;" spans 6 bytes and "&#65 " spans 4.
  if (i < text.size() && text[i] == ';') ++i;
  return THtmlReference{NumericCode(value), i - pos};
}

// "&" name: the whole name when ';' closes it, otherwise the longest name
// browsers took without ';' that the letters begin with (&copy2004 is ©2004).
std::optional<THtmlReference> ReadNamed(std::string_view text, std::size_t pos, THtmlPlace place) {
  const std::size_t start = pos + 1;
  std::size_t end = start;
  while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
  // The name runs over every ASCII letter and digit, so "&copy2004" reads the name "copy2004".
  const std::string_view name = text.substr(start, end - start);
  // With a closing ';', any name in the table counts, apos included; an unknown name before ';'
  // falls through to the prefix search below.
  if (end < text.size() && text[end] == ';')
    if (const TEntity* entity = FindEntity(name)) return THtmlReference{entity->Code, end + 1 - pos};
  // Longest prefix first: for "&notit;" neither "notit" nor "noti" is an entity, so "not" is taken
  // and the reference spans 4 bytes, leaving "it;" as text.
  for (std::size_t length = std::min(name.size(), LongestName()); length > 0; --length) {
    const TEntity* entity = FindEntity(name.substr(0, length));
    // Only names below U+0100 other than apos count without ';', so "&alpha" with no ';' stays
    // literal.
    if (!entity || !TakenWithoutSemicolon(*entity)) continue;
    const std::size_t after = start + length;
    // In an attribute, a prefix followed by a letter, a digit or '=' is left alone: "?a=1&copy=2"
    // in a link keeps its "&copy", while the same letters in text decode.
    const bool joined = after < text.size() && (IsAsciiAlnum(text[after]) || text[after] == '=');
    if (place == THtmlPlace::Attribute && joined) return std::nullopt;
    return THtmlReference{entity->Code, after - pos};
  }
  return std::nullopt;
}

}  // namespace

// 0 is never a code in the table, so it marks an unknown name; names are matched exactly, case
// included.
char32_t HtmlEntityCode(std::string_view name) {
  const TEntity* entity = FindEntity(name);
  return entity ? entity->Code : 0;
}

std::optional<THtmlReference> ReadHtmlReference(std::string_view text, std::size_t pos, THtmlPlace place) {
  // An '&' at the very end of the text, or a pos that is not on an '&', is no reference.
  if (pos + 1 >= text.size() || text[pos] != '&') return std::nullopt;
  if (text[pos + 1] == '#') return ReadNumeric(text, pos);
  // Only '#' or an ASCII letter can follow the '&' of a reference, so "& b" stays as written.
  if (!IsAsciiLetter(text[pos + 1])) return std::nullopt;
  return ReadNamed(text, pos, place);
}

std::string DecodeHtmlReferences(std::string_view text, THtmlPlace place, TTextEncoding encoding) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // npos is clamped to the size, so the run up to the end is copied by the same append.
    const std::size_t amp = std::min(text.find('&', pos), text.size());
    out.append(text, pos, amp - pos);
    if (amp == text.size()) break;
    const std::optional<THtmlReference> reference = ReadHtmlReference(text, amp, place);
    // An '&' that starts no reference is copied, and the scan resumes at the next byte, so
    // "&&amp;" yields "&&".
    if (!reference) {
      out += '&';
      pos = amp + 1;
      continue;
    }
    if (encoding == TTextEncoding::Utf8) {
      AppendUtf8(out, reference->Code);
    } else {
      // In Windows-1251, a code point with no byte, U+FFFD included, becomes '?'.
      const int byte = UnicodeToCp1251(reference->Code);
      out += static_cast<char>(byte < 0 ? '?' : byte);
    }
    // Length counts from the '&', so the scan continues right after the reference.
    pos = amp + reference->Length;
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Only these four characters are escaped; the apostrophe is copied as it is.
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string EscapeHtmlKeepingReferences(std::string_view text) {
  std::string out;
  // An extra eighth of room for the longer escapes: a guess, not a bound.
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    switch (const char c = text[pos]) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '&':
        // A reference already in the text is copied as written, so "&lt;" stays "&lt;" instead of
        // becoming "&amp;lt;". The text rules apply, so "&copy2004" is kept as well.
        if (const std::optional<THtmlReference> reference = ReadHtmlReference(text, pos, THtmlPlace::Text)) {
          out.append(text, pos, reference->Length);
          // Minus one, because the loop's ++pos steps past the last byte of the reference.
          pos += reference->Length - 1;
        } else {
          // A bare '&' becomes "&amp;": "a & b" gives "a &amp; b".
          out += "&amp;";
        }
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace kv
