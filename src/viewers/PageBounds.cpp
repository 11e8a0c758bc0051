#include "PageBounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "util/AsciiText.h"

namespace kv {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The page is UTF-8 here (it was decoded from its own charset), and so are the notes.
constexpr std::string_view kPageNote = "<div><b>Страница слишком велика: показана её часть.</b></div>";
constexpr std::string_view kTableNote = "<div><b>Таблица слишком велика: показана её часть.</b></div>";
constexpr std::string_view kListNote = "<div><b>Список слишком велик: показана его часть.</b></div>";

// The engine's own text size, a line's height and a character's width for a
// text size, and the narrowest page the view is taken to show.
constexpr double kBaseFontPx = 16;
constexpr double kLineFactor = 1.25;
constexpr double kCharWidth = 0.6;
constexpr double kMinPageWidth = 300;
// A cell without a width of its own is taken to get this share of its table.
constexpr double kAssumedColumns = 4;
// What a tag, a table cell and a picture or line break cost beyond their
// bytes: the bytes of plain text that take as long to lay out. A cell costs
// more the more cells stand before it in its row: the engine spends time in
// the square of a row's cells.
constexpr std::size_t kTagCost = 48;
constexpr std::size_t kCellCost = 32;
constexpr std::size_t kColumnCost = 20;
constexpr std::size_t kPictureCost = 150;
// What everything costs inside tables nested 0, 1, 2... deep: the engine
// lays a table's cells out again for every table around them.
constexpr std::size_t kTableWeights[] = {1, 2, 5, 12, 30, 70, 160};
static_assert(std::size(kTableWeights) == kMaxTableNesting + 1);
// The engine takes time in the square of a word's length to break it into
// lines: a longer word gets a zero-width space, where a line may break
// without anything to see. An entity is never broken.
constexpr std::size_t kMaxWordLength = 500;
constexpr std::size_t kEntityLength = 10;
constexpr std::string_view kBreak = "\u200B";
constexpr std::size_t kMaxBlockPictures = 200;
constexpr std::string_view kBlockBreak = "<div></div>";
// Caps of percentages, of line heights and of the spacing of table cells.
constexpr double kMaxPercent = 1000;
constexpr double kMaxLineFactor = 4;
constexpr double kMaxSpacing = 100;
constexpr long long kMaxSpan = 1000;
// Rules of one style sheet; and the rules an element is matched against that
// take as long as a byte of text.
constexpr std::size_t kMaxStyleRules = 3000;
constexpr std::size_t kRulesPerCost = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters, digits and the rest of a CSS name: a number right after one is part of the name.
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '#' || (static_cast<unsigned char>(c) & 0x80);
}

// A number as CSS and HTML attributes write it, capped: at most two decimals.
std::string NumberText(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, std::round(value * 100) / 100,
                                          std::chars_format::fixed, 2);
  std::string number(text, error == std::errc() ? end : text);
  if (number.find('.') != std::string::npos) {
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  }
  return number;
}

// --- Style sheets --------------------------------------------------------

enum class TCssProperty { Other, Font, Line, Indent };

double PixelsPer(std::string_view unit) {
  if (unit == "pt") return 4.0 / 3;
  if (unit == "pc") return 16;
  if (unit == "in") return 96;
  if (unit == "cm") return 96 / 2.54;
  if (unit == "mm") return 96 / 25.4;
  if (unit == "em" || unit == "rem" || unit == "ex" || unit == "ch") return kBaseFontPx;
  return 1;  // px, no unit, and units the engine does not know
}

// What the lengths of some declarations come to, for the reckoning of a page's height.
struct TCssFacts {
  double FontPx = 0;   // the font size set, 0 when none
  double LinePx = 0;   // the line height set, in pixels (0 when none or relative)
  double Indent = 0;   // margins, paddings, borders and indents, in pixels
  double Lengths = 0;  // every other length, in pixels
  std::size_t Rules = 0;  // rules of a style sheet ("{" ... "}")
};

// Caps the lengths of CSS text: declarations ("a: 1px; b: 2em") or whole
// style sheets with selectors. Numbers inside names, strings, comments and
// url() stay as they are.
class TCssCapper {
 public:
  TCssCapper(std::string_view css, std::string& out, TCssFacts& facts) : FCss(css), FOut(out), FFacts(facts) {}

  void Run() {
    while (FPos < FCss.size()) Step();
  }

 private:
  void Step() {
    const char c = FCss[FPos];
    if (c == '/' && FPos + 1 < FCss.size() && FCss[FPos + 1] == '*') {
      const std::size_t end = FCss.find("*/", FPos + 2);
      return CopyTo(end == npos ? FCss.size() : end + 2);
    }
    if (c == '"' || c == '\'') {
      const std::size_t end = FCss.find(c, FPos + 1);
      return CopyTo(end == npos ? FCss.size() : end + 1);
    }
    // The engine matches every element against the rules of its sheets: a
    // sheet ends at its last rule allowed.
    if (c == '{' && ++FFacts.Rules > kMaxStyleRules) {
      FPos = FCss.size();
      return;
    }
    if (c == '{' || c == ';' || c == '}') {
      FProperty = TCssProperty::Other;
      FNameStart = FPos + 1;
      FInName = true;
      return CopyTo(FPos + 1);
    }
    if (c == ':' && FInName) {
      const std::string name = LowerAscii(TrimHtmlSpace(FCss.substr(FNameStart, FPos - FNameStart)));
      FProperty = name == "font-size" || name == "font" ? TCssProperty::Font
                  : name == "line-height"              ? TCssProperty::Line
                  : name.rfind("margin", 0) == 0 || name.rfind("padding", 0) == 0 || name.rfind("border", 0) == 0 ||
                          name == "text-indent"
                      ? TCssProperty::Indent
                      : TCssProperty::Other;
      FInName = false;
      return CopyTo(FPos + 1);
    }
    if (!FInName && StartsWithNoCase(FCss.substr(FPos), "url(")) {
      const std::size_t end = FCss.find(')', FPos);
      return CopyTo(end == npos ? FCss.size() : end + 1);
    }
    if (!FInName && StartsNumber()) return Number();
    CopyTo(FPos + 1);
  }

  bool StartsNumber() const {
    if (FPos > 0 && IsNameChar(FCss[FPos - 1]) && FCss[FPos - 1] != '-') return false;
    if (FPos > 1 && FCss[FPos - 1] == '-' && IsNameChar(FCss[FPos - 2])) return false;
    std::size_t at = FPos;
    if (FCss[at] == '-' || FCss[at] == '+') ++at;
    if (at < FCss.size() && FCss[at] == '.') ++at;
    return at < FCss.size() && IsDigit(FCss[at]);
  }

  void Number() {
    std::size_t at = FPos;
    const bool negative = FCss[at] == '-';
    if (FCss[at] == '-' || FCss[at] == '+') ++at;
    const std::size_t digits = at;
    while (at < FCss.size() && (IsDigit(FCss[at]) || FCss[at] == '.')) ++at;
    const std::size_t unitStart = at;
    while (at < FCss.size() && (IsLetter(FCss[at]) || FCss[at] == '%')) ++at;
    const std::string unit = LowerAscii(FCss.substr(unitStart, at - unitStart));
    // Digits beyond a double's reach read as a huge value, which is capped all the same.
    const double value = std::strtod(std::string(FCss.substr(digits, unitStart - digits)).c_str(), nullptr);
    const double limit = Limit(unit);
    const bool capped = !(value <= limit);
    const double kept = capped ? limit : value;
    Remember(kept, unit);
    if (!capped) return CopyTo(at);
    FOut += negative ? "-" : "";
    FOut += NumberText(limit);
    FOut += unit;
    FPos = at;
  }

  // The largest value a number in this unit may have in the current property.
  double Limit(const std::string& unit) const {
    if (unit == "%") {
      if (FProperty == TCssProperty::Font) return kMaxFontSize / kBaseFontPx * 100;
      return FProperty == TCssProperty::Line ? kMaxLineFactor * 100 : kMaxPercent;
    }
    if (FProperty == TCssProperty::Line && unit.empty()) return kMaxLineFactor;
    const double pixels = FProperty == TCssProperty::Font   ? kMaxFontSize
                          : FProperty == TCssProperty::Line ? kMaxFontSize * kMaxLineFactor
                                                            : kMaxLength;
    return pixels / PixelsPer(unit);
  }

  void Remember(double value, const std::string& unit) {
    if (unit == "%") {
      if (FProperty == TCssProperty::Font) FFacts.FontPx = std::max(FFacts.FontPx, kBaseFontPx * value / 100);
      return;
    }
    const double pixels = value * PixelsPer(unit);
    if (FProperty == TCssProperty::Font) FFacts.FontPx = std::max(FFacts.FontPx, pixels);
    else if (FProperty == TCssProperty::Line && !unit.empty()) FFacts.LinePx = std::max(FFacts.LinePx, pixels);
    else if (FProperty == TCssProperty::Indent) FFacts.Indent += std::abs(pixels);
    else if (FProperty == TCssProperty::Other) FFacts.Lengths += std::abs(pixels);
  }

  void CopyTo(std::size_t end) {
    FOut.append(FCss, FPos, end - FPos);
    FPos = end;
  }

  std::string_view FCss;
  std::string& FOut;
  TCssFacts& FFacts;
  std::size_t FPos = 0;
  TCssProperty FProperty = TCssProperty::Other;
  std::size_t FNameStart = 0;
  bool FInName = true;
};

TCssFacts CapCss(std::string_view css, std::string& out) {
  TCssFacts facts;
  TCssCapper(css, out, facts).Run();
  return facts;
}

// --- Tags as the engine reads them ------------------------------------------

// The engine reads a word of a tag (its name, an attribute's name or value)
// quoted or up to a space, '=', '<', '>' or "/>".
struct TWord {
  std::size_t Start = 0;  // the text, inside the quotes of a quoted word
  std::size_t End = 0;
  std::size_t Stop = 0;  // just past the word and its closing quote
};

TWord ReadWord(std::string_view html, std::size_t pos) {
  const std::size_t n = html.size();
  if (pos < n && html[pos] == '"') {
    const std::size_t close = html.find('"', pos + 1);
    return close == npos ? TWord{pos + 1, n, n} : TWord{pos + 1, close, close + 1};
  }
  if (pos < n && html[pos] == '\'') {
    // A quote after a backslash does not end the word.
    std::size_t at = pos + 1;
    while (at < n && !(html[at] == '\'' && html[at - 1] != '\\')) ++at;
    return at == n ? TWord{pos + 1, n, n} : TWord{pos + 1, at, at + 1};
  }
  std::size_t at = pos;
  while (at < n) {
    const char c = html[at];
    if (c == '>' || c == '<' || c == '=' || IsHtmlSpace(c) || (c == '/' && at + 1 < n && html[at + 1] == '>')) break;
    ++at;
  }
  return TWord{pos, at, at};
}

std::size_t SkipSpaces(std::string_view html, std::size_t pos) {
  while (pos < html.size() && IsHtmlSpace(html[pos])) ++pos;
  return pos;
}

struct TAttribute {
  std::string Name;         // lower case
  std::size_t ValueStart;   // the value's text in the page; without one, where it would go
  std::size_t ValueEnd;
  bool HasValue = false;    // "=" and a value follow the name (without, the engine reads "1")
};

enum class TTagType { Text, Start, End, Declaration };

struct TTag {
  TTagType Type = TTagType::Text;
  std::size_t Start = 0;  // the '<'
  std::size_t Stop = 0;   // just past the '>' (the end of the page for a tag never closed)
  std::string Name;       // lower case
  bool SelfClosed = false;
  std::vector<TAttribute> Attributes;
  std::size_t NameEnd = 0;  // just past the name, where attributes begin
};

// The tag whose '<' is at `lt`, read as the engine reads it: every '<' starts
// a tag, spaces after it are passed over, a comment runs to "-->", a
// declaration ("<!DOCTYPE") and an end tag to the next '>'.
void ReadTag(std::string_view html, std::size_t lt, TTag& tag) {
  const std::size_t n = html.size();
  tag.Start = lt;
  tag.Name.clear();
  tag.SelfClosed = false;
  tag.Attributes.clear();
  std::size_t pos = SkipSpaces(html, lt + 1);
  if (pos < n && html[pos] == '!') {
    tag.Type = TTagType::Declaration;
    const bool comment = html.substr(pos + 1, 2) == "--";
    const std::size_t end = comment ? html.find("-->", pos + 3) : html.find('>', pos + 1);
    tag.Stop = end == npos ? n : end + (comment ? 3 : 1);
    return;
  }
  if (pos < n && html[pos] == '/') {
    tag.Type = TTagType::End;
    const TWord word = ReadWord(html, pos + 1);
    tag.Name = LowerAscii(TrimHtmlSpace(html.substr(word.Start, word.End - word.Start)));
    const std::size_t end = html.find('>', word.Stop);
    tag.Stop = end == npos ? n : end + 1;
    return;
  }
  tag.Type = TTagType::Start;
  const TWord name = ReadWord(html, pos);
  tag.Name = LowerAscii(html.substr(name.Start, name.End - name.Start));
  pos = tag.NameEnd = name.Stop;
  // Attributes only after a space.
  if (pos < n && IsHtmlSpace(html[pos])) {
    while (true) {
      pos = SkipSpaces(html, pos);
      if (pos >= n || html[pos] == '>' || html[pos] == '/') break;
      const TWord key = ReadWord(html, pos);
      if (key.End == key.Start) break;
      TAttribute attribute{LowerAscii(html.substr(key.Start, key.End - key.Start)), key.Stop, key.Stop};
      pos = SkipSpaces(html, key.Stop);
      if (pos < n && html[pos] == '=') {
        const TWord value = ReadWord(html, SkipSpaces(html, pos + 1));
        attribute.ValueStart = value.Start;
        attribute.ValueEnd = value.End;
        attribute.HasValue = true;
        pos = value.Stop;
      }
      tag.Attributes.push_back(std::move(attribute));
    }
  }
  // A '/' anywhere before the '>' closes the element at once.
  while (pos < n && html[pos] != '>') {
    if (html[pos] == '/') tag.SelfClosed = true;
    ++pos;
  }
  tag.Stop = pos < n ? pos + 1 : n;
}

// --- Elements as the engine nests them -------------------------------------

enum class TRole : std::uint8_t {
  Inline,
  Block,
  Paragraph,
  ListItem,
  Cell,
  Row,
  Table,
  Section,  // thead, tbody, tfoot
  List,     // ul, ol
  Caption,
  Dd,
  Dt,
  Dl,
  Body,
  Head,
  Style,
  Void,  // never has children
};

TRole RoleOf(const std::string& name) {
  static const std::unordered_map<std::string_view, TRole> kRoles = {
      {"p", TRole::Paragraph},   {"li", TRole::ListItem},  {"td", TRole::Cell},     {"th", TRole::Cell},
      {"tr", TRole::Row},        {"table", TRole::Table},  {"thead", TRole::Section}, {"tbody", TRole::Section},
      {"tfoot", TRole::Section}, {"caption", TRole::Caption}, {"dd", TRole::Dd},   {"dt", TRole::Dt},
      {"dl", TRole::Dl},         {"body", TRole::Body},    {"qt", TRole::Body},     {"head", TRole::Head},
      {"style", TRole::Style},   {"img", TRole::Void},     {"hr", TRole::Void},     {"br", TRole::Void},
      {"meta", TRole::Void},     {"blockquote", TRole::Block}, {"center", TRole::Block}, {"div", TRole::Block},
      {"h1", TRole::Block},      {"h2", TRole::Block},     {"h3", TRole::Block},    {"h4", TRole::Block},
      {"h5", TRole::Block},      {"h6", TRole::Block},     {"ol", TRole::List},     {"ul", TRole::List},
      {"pre", TRole::Block}};
  const auto found = kRoles.find(name);
  return found == kRoles.end() ? TRole::Inline : found->second;
}

bool IsBlock(TRole role) {
  switch (role) {
    case TRole::Block:
    case TRole::List:
    case TRole::Paragraph:
    case TRole::ListItem:
    case TRole::Cell:
    case TRole::Caption:
    case TRole::Dd:
    case TRole::Dt:
    case TRole::Dl:
    case TRole::Body:
      return true;
    default:
      return false;
  }
}

bool IsTablePart(TRole role) {
  return role == TRole::Row || role == TRole::Cell || role == TRole::Section || role == TRole::Caption;
}

// Where the engine lets an element stand: it closes what is open until it may.
bool AllowedIn(TRole role, TRole parent) {
  switch (role) {
    case TRole::Dd: return parent == TRole::Dt || parent == TRole::Dl;
    case TRole::Dt: return parent == TRole::Dl;
    case TRole::Row: return parent == TRole::Table || parent == TRole::Section;
    case TRole::Cell: return parent == TRole::Row;
    case TRole::Section:
    case TRole::Caption: return parent == TRole::Table;
    case TRole::Body: return parent != TRole::Head;
    default: return true;
  }
}

// The size the engine gives the text of an element, from the tag alone.
double FontPxOf(const std::string& name, double parentPx) {
  if (name == "h1") return parentPx * 2;
  if (name == "h2") return parentPx * 1.5;
  if (name == "h3" || name == "big") return parentPx * 1.2;
  return parentPx;
}

// What an element takes from the width of its lines, from the tag alone.
double IndentOf(const std::string& name) {
  if (name == "blockquote") return 80;
  if (name == "ul" || name == "ol") return 40;
  return name == "dd" ? 30 : 0;
}

// A whole number with an optional sign and nothing else; none otherwise.
std::optional<long long> WholeNumber(std::string_view text) {
  std::size_t at = text.size() > 0 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (at == text.size()) return std::nullopt;
  long long value = 0;
  for (; at < text.size(); ++at) {
    if (!IsDigit(text[at])) return std::nullopt;
    // Beyond this it is only "very large": every cap is far below.
    value = std::min<long long>(value * 10 + (text[at] - '0'), 1000000000LL);
  }
  return text[0] == '-' ? -value : value;
}

// Reads `text` as a number the way the engine reads attribute values; none when it is no number.
std::optional<double> AttributeNumber(std::string_view text, bool& percent) {
  text = TrimHtmlSpace(text);
  percent = !text.empty() && text.back() == '%';
  if (percent) text.remove_suffix(1);
  const std::string lower = LowerAscii(TrimHtmlSpace(text));
  if (lower.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(lower.c_str(), &end);
  if (end != lower.c_str() + lower.size()) return std::nullopt;
  return value;
}

constexpr std::uint32_t kNone = 0xFFFFFFFF;

// How the text of an element is set, as far as the page's height goes.
struct TMetrics {
  double FontPx = kBaseFontPx;
  double LinePx = kBaseFontPx * kLineFactor;
  double Width = kMinPageWidth;  // what its lines may take, in pixels
};

// The end tag the engine reads as closing an element of this name: the name
// as it is, or quoted when the engine would read less of it. "" for a name
// this pass cannot be sure the engine reads back as the same (it trims the
// name an end tag gives, lower-cases letters beyond ASCII and decodes
// entities in some quotes and not in others): such an element is never
// given to the engine, whose elements must be the ones counted here.
std::string EndTagFor(const std::string& name) {
  const bool unsure = std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) || c == '&'; });
  if (name.empty() || unsure || IsHtmlSpace(name.front()) || IsHtmlSpace(name.back())) return {};
  const bool plain = name.find_first_of(" \t\n\r\f\v<>=\"'") == std::string::npos && name.back() != '/';
  if (plain) return "</" + name + ">";
  if (name.find('"') == std::string::npos) return "</\"" + name + "\">";
  // A single quote after a backslash would not end the word.
  if (name.find('\'') == std::string::npos && name.back() != '\\') return "</'" + name + "'>";
  return {};
}

// One element the page has opened and not closed. Small: a hostile page opens a million.
struct TOpen {
  std::uint32_t Name = 0;
  TRole Role = TRole::Inline;
  bool Kept = false;            // given to the engine
  // The nearest element the engine has open at or below this one in the
  // stack, and the nearest such block: the engine's own rules look at its
  // elements alone.
  std::uint32_t LastKept = kNone;
  std::uint32_t KeptBlock = kNone;
  std::uint32_t Table = kNone;  // the nearest table at or below
  std::uint32_t List = kNone;   // the nearest list at or below
  float FontPx = kBaseFontPx;
  float LinePx = kBaseFontPx * kLineFactor;
  float Width = kMinPageWidth;
  std::uint32_t Cells = 0;  // of a kept table or row: cells given; of a kept list: items
  float Inset = 0;          // of a kept table: what its spacing, padding and borders take from each cell
};

// What a start tag says about the element it opens.
struct TOpening {
  TMetrics Metrics;
  double Extent = 0;       // the lengths it asks for, in pixels
  double Inset = 0;        // of a table: what its spacing, padding and borders take from each cell
  double WidthPx = -1;     // a width in pixels it gives itself (-1: none)
  double WidthShare = -1;  // a width in percent of what holds it (-1: none)
};

class TPageBounder {
 public:
  explicit TPageBounder(std::string_view html) : FHtml(html) { FOut.reserve(std::min(html.size(), kMaxPageCost)); }

  std::string Run() {
    TTag tag;
    while (FPos < FHtml.size() && !FDone) {
      const std::size_t lt = std::min(FHtml.find('<', FPos), FHtml.size());
      Text(lt);
      if (FDone || lt == FHtml.size()) break;
      ReadTag(FHtml, lt, tag);
      FPos = tag.Stop;
      switch (tag.Type) {
        case TTagType::Start: StartTag(tag); break;
        case TTagType::End: EndTag(tag); break;
        default:
          // The engine drops a comment in a style sheet: the text on either side is one.
          if (!InStyle()) Verbatim(tag.Start, tag.Stop);
          break;
      }
    }
    // A cut table never closed: the rest of the page was its rest.
    if (FSkipping && !FDone) PopTo(FCut);
    FlushStyle();
    return std::move(FOut);
  }

 private:
  // --- What it costs -------------------------------------------------------

  TMetrics Current() const {
    if (FStack.empty()) return TMetrics{};
    const TOpen& top = FStack.back();
    return TMetrics{top.FontPx, top.LinePx, top.Width};
  }
  std::size_t Weight() const { return kTableWeights[FKeptTables]; }

  // Whether the engine may be given this much more; otherwise the page is cut here.
  bool Afford(std::size_t cost, double extent) {
    if (FCost + cost * Weight() <= kMaxPageCost && FExtent + extent <= kMaxPageExtent) {
      FCost += cost * Weight();
      FExtent += extent;
      return true;
    }
    CutPage();
    return false;
  }

  // Everything written goes through here, after the style sheet text held back.
  void Write(std::string_view text) {
    FlushStyle();
    FOut += text;
  }

  // The text of a style element is capped whole: a flattened tag between
  // two pieces of it is gone for the engine, which reads them as one.
  void FlushStyle() {
    if (FStyleText.empty()) return;
    FStyleRules += CapCss(FStyleText, FOut).Rules;
    FStyleText.clear();
  }

  bool InStyle() const {
    const std::uint32_t holder = FStack.empty() ? kNone : FStack.back().LastKept;
    return holder != kNone && FStack[holder].Role == TRole::Style;
  }

  // Closes every element the engine has open and says why the page ends here.
  void CutPage() {
    for (auto it = FStack.rbegin(); it != FStack.rend(); ++it)
      if (it->Kept) CloseTag(it->Name);
    Write(kPageNote);
    FDone = true;
  }

  // --- Text ------------------------------------------------------------------

  // The text before `end`; in a style element its lengths capped.
  void Text(std::size_t end) {
    const std::string_view text = FHtml.substr(FPos, end - FPos);
    FPos = end;
    if (FSkipping || text.empty()) return;
    // The engine gives text to the element it has open: a style sheet when that is a style element.
    if (InStyle()) {
      if (Afford(text.size(), 0)) FStyleText += text;
      return;
    }
    // Lines as long as the width allows, and one character each where it
    // allows less: a narrow column breaks a word anywhere. What fits is
    // kept, up to its last whole character.
    const TMetrics metrics = Current();
    const double perLine = std::max(1.0, metrics.Width / (metrics.FontPx * kCharWidth));
    const double perCharacter = metrics.LinePx / perLine;
    const double characterRoom = (kMaxPageExtent - FExtent) / perCharacter;
    std::size_t from = 0;
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size()) {
      std::size_t next = at + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
      const char c = text[at];
      const bool visible = !IsHtmlSpace(c);
      // A place to break already there counts as one.
      const bool isBreak = text.compare(at, kBreak.size(), kBreak) == 0;
      const bool breakWord = visible && !isBreak && FWordLength >= kMaxWordLength && FEntityLeft == 0 && c != '&';
      const std::size_t bytes = next - at + (breakWord ? kBreak.size() : 0);
      if (FCost + bytes * Weight() > kMaxPageCost || (visible && static_cast<double>(characters + 1) > characterRoom))
        break;
      if (breakWord) {
        Write(text.substr(from, at - from));
        Write(kBreak);
        from = at;
        FWordLength = 0;
      }
      FCost += bytes * Weight();
      characters += visible ? 1 : 0;
      FWordLength = visible && !isBreak ? FWordLength + 1 : 0;
      // An entity ("&nbsp;") is no place for a break.
      if (c == '&') FEntityLeft = kEntityLength;
      else if (FEntityLeft > 0) FEntityLeft = c == ';' || !visible ? 0 : FEntityLeft - 1;
      at = next;
    }
    Write(text.substr(from, at - from));
    FExtent += static_cast<double>(characters) * perCharacter;
    if (at < text.size()) CutPage();
  }

  void Verbatim(std::size_t start, std::size_t stop) {
    if (FSkipping) return;
    if (Afford(stop - start, 0)) Write(FHtml.substr(start, stop - start));
  }

  // --- The elements open -------------------------------------------------------

  std::uint32_t Intern(const std::string& name) {
    const auto [entry, added] = FNames.try_emplace(name, static_cast<std::uint32_t>(FEndTags.size()));
    if (added) {
      FEndTags.push_back(EndTagFor(name));
      FCounts.push_back(0);
    }
    return entry->second;
  }

  void CloseTag(std::uint32_t name) { Write(FEndTags[name]); }

  std::size_t Top() const { return FStack.size() - 1; }

  void Push(std::uint32_t name, TRole role, bool kept, const TMetrics& metrics) {
    TOpen open;
    open.Name = name;
    open.Role = role;
    open.Kept = kept;
    const auto index = static_cast<std::uint32_t>(FStack.size());
    const TOpen* below = FStack.empty() ? nullptr : &FStack.back();
    open.LastKept = kept ? index : below ? below->LastKept : kNone;
    open.KeptBlock = kept && IsBlock(role) ? index : below ? below->KeptBlock : kNone;
    open.Table = role == TRole::Table ? index : below ? below->Table : kNone;
    open.List = role == TRole::List ? index : below ? below->List : kNone;
    open.FontPx = static_cast<float>(metrics.FontPx);
    open.LinePx = static_cast<float>(metrics.LinePx);
    open.Width = static_cast<float>(metrics.Width);
    FStack.push_back(open);
    ++FCounts[name];
    if (role == TRole::Row) ++FRows;
    if (!kept) return;
    ++FKept;
    if (role == TRole::Table) ++FKeptTables;
  }

  // Pops the stack down to `index`, `index` included. The ends of the
  // elements the engine has open are noted in FClosed, for the caller to
  // write when the engine would not close them by itself; while a table is
  // being cut they are written at once, and the note once the table closes.
  void PopTo(std::size_t index) {
    while (FStack.size() > index) {
      const TOpen open = FStack.back();
      FStack.pop_back();
      --FCounts[open.Name];
      if (open.Role == TRole::Row) --FRows;
      if (open.Kept) {
        --FKept;
        if (open.Role == TRole::Table) --FKeptTables;
        if (FSkipping) CloseTag(open.Name);
        else FClosed.push_back(open.Name);
      }
      if (FSkipping && FStack.size() == FCut) {
        FSkipping = false;
        Write(open.Role == TRole::List ? kListNote : kTableNote);
      }
    }
  }

  void WriteClosed() {
    for (const std::uint32_t name : FClosed) CloseTag(name);
    FClosed.clear();
  }

  // The engine's rules for where an element goes: a paragraph closes the one
  // it is in, an item the item it is in, a cell or row what is open inside
  // its row or table. The first two look at the engine's elements only, as
  // the engine does: what it closes must be what is closed here. (A cell or
  // row that stops at an element the engine does not have is not given to
  // it, and what was closed on the way is closed in writing.)
  void MakeRoom(TRole role) {
    if (FStack.empty()) return;
    if (role == TRole::Paragraph) {
      const std::uint32_t block = FStack.back().KeptBlock;
      if (block != kNone && FStack[block].Role == TRole::Paragraph) PopTo(block);
    }
    if (role == TRole::ListItem) {
      const std::uint32_t last = FStack.back().LastKept;
      if (last != kNone && FStack[last].Role == TRole::ListItem) PopTo(last);
    }
    while (!FStack.empty() && !AllowedIn(role, FStack.back().Role)) PopTo(Top());
  }

  // The table and row the engine puts around a cell or row found outside one.
  int MissingAround(TRole role) const {
    if (role == TRole::Cell && FRows == 0) return 2;
    if (role == TRole::Row && (FStack.empty() || FStack.back().Table == kNone)) return 1;
    return 0;
  }

  // Whether the engine is given an element of this role and name, with the
  // elements `missing` it puts around it (a table, and a row).
  bool MayKeep(TRole role, int missing, bool opens, std::uint32_t name) const {
    if (FSkipping || FEndTags[name].empty()) return false;
    if (FKept + missing + (opens ? 1 : 0) > kMaxNesting) return false;
    if ((role == TRole::Table || missing > 0) && FKeptTables >= kMaxTableNesting) return false;
    // Rows and cells of a table that was flattened go with it: their text joins the cell around.
    return !IsTablePart(role) || FStack.empty() || FStack.back().Kept;
  }

  // Counts a cell of the table or an item of the list it goes into; false
  // when that has all it may have: the rest of it is left out.
  bool CountPart(TRole role) {
    const std::uint32_t whole = FStack.empty()                ? kNone
                                : role == TRole::Cell         ? FStack.back().Table
                                                              : FStack.back().List;
    const std::size_t most = role == TRole::Cell ? kMaxTableCells : kMaxListItems;
    if (whole == kNone || !FStack[whole].Kept || ++FStack[whole].Cells <= most) return true;
    FSkipping = true;
    FCut = whole;
    return false;
  }

  // --- Tags ------------------------------------------------------------------

  void StartTag(const TTag& tag) {
    // A tag without a name is text to the engine.
    if (tag.Name.empty()) return Verbatim(tag.Start, tag.Stop);
    const TRole role = RoleOf(tag.Name);
    const bool opens = role != TRole::Void && !tag.SelfClosed;
    FClosed.clear();
    const std::uint32_t name = Intern(tag.Name);
    const int missing = MissingAround(role);
    if (missing == 0) MakeRoom(role);
    bool kept = MayKeep(role, missing, opens, name);
    if (kept && ((role == TRole::Cell && missing == 0) || role == TRole::ListItem)) kept = CountPart(role);
    if (!kept) {
      // The engine never sees this tag, so it closes nothing for it.
      WriteClosed();
      if (opens) Push(name, role, false, Current());
      return;
    }
    // These the engine closes itself when it reads the tag.
    FClosed.clear();
    if (missing > 0) {
      Push(Intern("table"), TRole::Table, true, Current());
      if (missing == 2) Push(Intern("tr"), TRole::Row, true, Current());
      if (role == TRole::Cell) FStack[FStack.back().Table].Cells = 1;
    }
    const TOpening opening = WriteStartTag(tag, role);
    if (FDone || !opens) return;
    Push(name, role, true, opening.Metrics);
    if (role == TRole::Table) FStack.back().Inset = static_cast<float>(opening.Inset);
  }

  // Writes a start tag the engine is given, its sizes capped, and says how
  // the text of what it opens is set.
  TOpening WriteStartTag(const TTag& tag, TRole role) {
    TOpening opening;
    opening.Metrics = Current();
    opening.Metrics.FontPx = FontPxOf(tag.Name, opening.Metrics.FontPx);
    double indent = IndentOf(tag.Name);
    std::string text;
    std::size_t from = tag.Start;
    const std::size_t retype = tag.Name == "link" ? TypeToMark(tag) : kNoType;
    if (retype == tag.Attributes.size()) {
      text.append(FHtml, from, tag.NameEnd - from);
      text += " type=\"text/css\"";
      from = tag.NameEnd;
    }
    for (std::size_t i = 0; i < tag.Attributes.size(); ++i) {
      const TAttribute& attribute = tag.Attributes[i];
      const std::string_view value = FHtml.substr(attribute.ValueStart, attribute.ValueEnd - attribute.ValueStart);
      std::string replacement;
      if (i == retype) {
        replacement = attribute.HasValue ? "text/css" : "=\"text/css\"";
      } else if (attribute.Name == "style") {
        const TCssFacts facts = CapCss(value, replacement);
        if (facts.FontPx > 0) opening.Metrics.FontPx = facts.FontPx;
        if (facts.LinePx > 0) opening.Metrics.LinePx = facts.LinePx;
        opening.Extent += facts.Indent + facts.Lengths;
        indent += facts.Indent;
      } else {
        replacement = CappedAttribute(tag.Name, attribute.Name, value, opening);
      }
      if (replacement == value) continue;
      text.append(FHtml, from, attribute.ValueStart - from);
      text += replacement;
      from = attribute.ValueEnd;
    }
    SetWidth(role, indent, opening);
    text.append(FHtml, from, tag.Stop - from);
    // The engine takes time in the square of the pictures in one paragraph
    // (form controls are pictures too): after a run of them an empty block
    // element breaks the line, as the run would have wrapped anyway.
    if (tag.Name == "img" && ++FPictures > kMaxBlockPictures) {
      text.insert(0, kBlockBreak);
      FPictures = 1;
    }
    if (tag.Name == "br" || IsBlock(role) || role == TRole::Table || role == TRole::Row) {
      FWordLength = 0;
      if (tag.Name != "br") FPictures = 0;
    }
    double extent = Current().LinePx + opening.Extent;
    std::size_t cost = text.size() + kTagCost + FStyleRules / kRulesPerCost;
    const std::uint32_t table = FStack.empty() ? kNone : FStack.back().Table;
    if ((role == TRole::Cell || role == TRole::Row) && table != kNone) extent += FStack[table].Inset;
    if (role == TRole::Cell && !FStack.empty()) cost += kCellCost + kColumnCost * FStack.back().Cells++;
    if (tag.Name == "img" || tag.Name == "br") cost += kPictureCost;
    if (Afford(cost, extent)) Write(text);
    return opening;
  }

  // The width the lines of an element may take: what holds it gives, less
  // its indent; a cell gets its own width, or a quarter of its table's.
  void SetWidth(TRole role, double indent, TOpening& opening) const {
    TMetrics& metrics = opening.Metrics;
    double width = metrics.Width;
    if (opening.WidthPx >= 0) width = std::min(width, opening.WidthPx);
    else if (opening.WidthShare >= 0) width = width * std::min(opening.WidthShare, 100.0) / 100;
    else if (role == TRole::Cell) width /= kAssumedColumns;
    const std::uint32_t table = FStack.empty() ? kNone : FStack.back().Table;
    if (role == TRole::Cell && table != kNone) indent += FStack[table].Inset;
    metrics.LinePx = std::max(metrics.LinePx, metrics.FontPx * kLineFactor);
    metrics.Width = std::max(width - indent, metrics.FontPx * kCharWidth);
  }

  static bool IsStyleSheetRel(std::string_view value) {
    const std::string lower = LowerAscii(TrimHtmlSpace(value));
    return lower.rfind("stylesheet", 0) == 0 && (lower.size() == 10 || !IsNameChar(lower[10]));
  }

  static constexpr std::size_t kNoType = std::string::npos;

  // The engine reads a linked style sheet only when the last type it reads
  // of the link is "text/css". For a style sheet link that says otherwise:
  // the index of the type attribute to make say so, or the number of
  // attributes when one is to be put first; kNoType for any other link.
  std::size_t TypeToMark(const TTag& tag) const {
    bool styleSheet = false;
    std::size_t type = tag.Attributes.size();
    for (std::size_t i = 0; i < tag.Attributes.size(); ++i) {
      const TAttribute& attribute = tag.Attributes[i];
      const std::string_view value = FHtml.substr(attribute.ValueStart, attribute.ValueEnd - attribute.ValueStart);
      if (attribute.Name == "rel") styleSheet = IsStyleSheetRel(value);
      // An empty value is passed over by the engine.
      if (attribute.Name == "type" && (!attribute.HasValue || !value.empty())) type = i;
    }
    if (!styleSheet) return kNoType;
    if (type == tag.Attributes.size()) return type;
    const TAttribute& last = tag.Attributes[type];
    const std::string_view value = FHtml.substr(last.ValueStart, last.ValueEnd - last.ValueStart);
    return last.HasValue && LowerAscii(TrimHtmlSpace(value)) == "text/css" ? kNoType : type;
  }

  // An attribute's value with its size capped (values within bounds, and
  // values that are no number, as they are).
  std::string CappedAttribute(const std::string& tag, const std::string& name, std::string_view value,
                              TOpening& opening) const {
    const std::string original(value);
    if (tag == "font" && name == "size") return CappedFontSize(original, opening.Metrics);
    if (name == "colspan" || name == "rowspan") {
      const std::optional<long long> span = WholeNumber(value);
      if (!span || (*span >= 1 && *span <= kMaxSpan)) return original;
      return std::to_string(std::clamp<long long>(*span, 1, kMaxSpan));
    }
    const bool spacing = name == "cellspacing" || name == "cellpadding" || name == "border" || name == "hspace" ||
                         name == "vspace";
    if (!spacing && name != "width" && name != "height" && name != "size") return original;
    bool percent = false;
    const std::optional<double> number = AttributeNumber(value, percent);
    if (!number) return original;
    const double limit = percent ? kMaxPercent : spacing ? kMaxSpacing : kMaxLength;
    const double kept = std::isnan(*number) ? 0 : std::clamp(*number, 0.0, limit);
    if (name == "width") (percent ? opening.WidthShare : opening.WidthPx) = kept;
    else if (!percent) opening.Extent += kept;
    if (tag == "table" && (name == "cellspacing" || name == "cellpadding" || name == "border"))
      opening.Inset += name == "cellspacing" ? kept : 2 * kept;
    if (kept == *number) return original;
    return NumberText(kept) + (percent ? "%" : "");
  }

  // A font size: 1 to 7, or a step up or down from the page's size (+4 at
  // most, -3 at least); the engine reads it as a whole number.
  std::string CappedFontSize(const std::string& value, TMetrics& metrics) const {
    const std::optional<long long> number = WholeNumber(value);
    if (!number) return value;
    const bool relative = value[0] == '+' || value[0] == '-';
    const long long size = std::clamp<long long>(*number, relative ? -3 : 1, relative ? 4 : 7);
    const double step = static_cast<double>(relative ? size : size - 3);
    metrics.FontPx = std::min(metrics.FontPx * std::pow(1.2, step), kMaxFontSize);
    if (size == *number) return value;
    return (relative && size >= 0 ? "+" : "") + std::to_string(size);
  }

  void EndTag(const TTag& tag) {
    if (tag.Name.empty()) return Verbatim(tag.Start, tag.Stop);
    const auto found = FNames.find(tag.Name);
    // The engine passes over an end tag of nothing open; in a style sheet it
    // would only split the text that is capped whole.
    if (found == FNames.end() || FCounts[found->second] == 0) {
      if (!InStyle()) Verbatim(tag.Start, tag.Stop);
      return;
    }
    std::size_t index = FStack.size();
    while (FStack[--index].Name != found->second) {
    }
    const bool kept = FStack[index].Kept;
    const bool skipping = FSkipping;
    FClosed.clear();
    PopTo(index);
    // While a table is cut this end tag is not written: what it closed that
    // the engine still has open (below the cut table) is closed here.
    if (skipping || !kept) return WriteClosed();
    FClosed.clear();
    const TRole role = RoleOf(tag.Name);
    if (IsBlock(role) || role == TRole::Table || role == TRole::Row) FWordLength = FPictures = 0;
    Verbatim(tag.Start, tag.Stop);
  }

  std::string_view FHtml;
  std::size_t FPos = 0;
  std::string FOut;
  std::string FStyleText;  // style sheet text not yet written
  std::size_t FStyleRules = 0;  // rules of the page's style elements so far
  bool FDone = false;  // the page was cut: nothing more is written
  std::size_t FCost = 0;
  double FExtent = 0;
  std::vector<TOpen> FStack;
  std::unordered_map<std::string, std::uint32_t> FNames;
  std::vector<std::string> FEndTags;  // of each name, the end tag that closes it ("" when none can)
  std::vector<std::uint32_t> FCounts;  // of each name, the elements open
  std::size_t FRows = 0;               // rows open
  int FKept = 0;                       // elements the engine has open
  int FKeptTables = 0;
  std::vector<std::uint32_t> FClosed;  // kept elements closed by the tag being read
  std::size_t FWordLength = 0;         // characters since the last place a line may break
  std::size_t FEntityLeft = 0;         // characters an entity just begun may still take
  std::size_t FPictures = 0;           // pictures since the paragraph began
  bool FSkipping = false;              // a table is being cut: nothing is written until it closes
  std::size_t FCut = 0;  // the table or list being cut
};

}  // namespace

std::string CutPage(std::string_view html) {
  if (html.size() <= kMaxPageText) return std::string(html);
  // At the start of the last tag, so that the note does not fall into one.
  std::size_t cut = html.rfind('<', kMaxPageText);
  if (cut == npos || cut == 0) cut = kMaxPageText;
  while (cut > 0 && (static_cast<unsigned char>(html[cut]) & 0xC0) == 0x80) --cut;
  std::string page(html.substr(0, cut));
  page += kPageNote;
  return page;
}

std::string BoundPage(std::string_view html) { return TPageBounder(html).Run(); }

std::string BoundStyleSheet(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  CapCss(css, out);
  return out;
}

}  // namespace kv
