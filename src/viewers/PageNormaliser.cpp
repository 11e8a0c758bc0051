#include "PageNormaliser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "util/AsciiText.h"

namespace kv {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The engine's text size (the view's default font), and the sizes <font
// size=1..7> stand for in the renderers the pages were written for.
constexpr double kBasePx = 16;
constexpr int kFontSizes[] = {10, 13, 16, 18, 24, 32, 48};
// Margins the engine gives headings, top and bottom, kept when a heading becomes a block.
constexpr int kHeadingMargins[][2] = {{18, 12}, {16, 12}, {14, 12}, {12, 12}, {12, 4}, {12, 4}};
// How far back a picture is looked for other text on its line, and how far a
// paragraph's start is looked for before a float; past that they count as
// not alone (a page of pathological lines stays linear).
constexpr std::size_t kLookBehind = 256;
// A float's wrapper goes before its paragraph only when few elements are open in it.
constexpr std::size_t kMaxInlineDepth = 16;
// Formatting opened again in a paragraph: the outermost few, and in all no
// more text than the page has, so that a page of unclosed formatting and
// paragraphs does not grow in the square of its size.
constexpr std::size_t kMaxReopened = 8;
// The rules the page's style elements give a heading level, kept up to this
// much text (every heading of the level carries them).
constexpr std::size_t kMaxHeadingCss = 1024;
// Numbers an item may skip ahead by: beyond, it keeps the engine's number.
constexpr int kMaxSkippedNumbers = 100;
// The largest share of the width around it a picture may take, in percent.
constexpr double kMaxShare = 1000;
// What any page may grow by beyond its own size: a small page may be all idioms.
constexpr std::size_t kSlack = 64u << 10;

constexpr std::string_view kCellOpen = "<table cellspacing=\"0\" cellpadding=\"0\"";
constexpr std::string_view kCellClose = "</td></tr></table>";
constexpr std::string_view kWrapperOpen = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>";

bool AllSpace(std::string_view text) { return std::all_of(text.begin(), text.end(), IsHtmlSpace); }

// A number as CSS writes it: whole, or with at most two decimals.
std::string Number(double value) {
  char text[32];
  const double rounded = std::round(value * 100) / 100;
  const auto [end, error] = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed,
                                          rounded == std::floor(rounded) ? 0 : 2);
  std::string number(text, error == std::errc() ? end : text);
  if (number.find('.') != std::string::npos)
    while (number.back() == '0') number.pop_back();
  return number;
}

std::string Px(double value) { return Number(value) + "px"; }
// Text sizes go in points: the view's zoom grows point sizes, not pixel ones
// (a point is 4/3 of a pixel, so the text is as large as the page asked).
std::string Pt(double px) { return Number(px * 3 / 4) + "pt"; }

// --- Style declarations ------------------------------------------------------

struct TDeclaration {
  std::string Name;  // lower case
  std::string_view Value;
};

// "a: 1; b: url(x;y)" as declarations; what has no colon is dropped.
std::vector<TDeclaration> Declarations(std::string_view css) {
  std::vector<TDeclaration> out;
  std::size_t start = 0;
  int parens = 0;
  char quote = 0;
  for (std::size_t i = 0; i <= css.size(); ++i) {
    const char c = i < css.size() ? css[i] : ';';
    if (quote) {
      if (c == quote) quote = 0;
      if (i < css.size()) continue;
    } else if (c == '"' || c == '\'') {
      quote = c;
      continue;
    } else if (c == '(') {
      ++parens;
    } else if (c == ')') {
      parens = std::max(0, parens - 1);
    }
    if (c != ';' || (parens > 0 && i < css.size())) continue;
    const std::string_view part = css.substr(start, i - start);
    start = i + 1;
    const std::size_t colon = part.find(':');
    if (colon == npos) continue;
    const std::string_view name = TrimHtmlSpace(part.substr(0, colon));
    if (name.empty()) continue;
    out.push_back({LowerAscii(name), TrimHtmlSpace(part.substr(colon + 1))});
  }
  return out;
}

std::string Join(const std::vector<TDeclaration>& declarations) {
  std::string css;
  for (const TDeclaration& d : declarations) {
    if (!css.empty()) css += "; ";
    css += d.Name + ": ";
    css += d.Value;
  }
  return css;
}

const TDeclaration* Find(const std::vector<TDeclaration>& declarations, std::string_view name) {
  for (auto d = declarations.rbegin(); d != declarations.rend(); ++d)
    if (d->Name == name) return &*d;
  return nullptr;
}

struct TLength {
  double Value = 0;
  std::string Unit;  // lower case; empty for a bare number
};

std::optional<TLength> Length(std::string_view text) {
  text = TrimHtmlSpace(text);
  std::size_t at = 0;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.' || text[at] == '-' ||
                              text[at] == '+'))
    ++at;
  if (at == 0) return std::nullopt;
  const std::string number(text.substr(text[0] == '+' ? 1 : 0, text[0] == '+' ? at - 1 : at));
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
  TLength length{value, LowerAscii(text.substr(at))};
  for (const char c : length.Unit)
    if (!((c >= 'a' && c <= 'z') || c == '%')) return std::nullopt;
  return length;
}

// A length in pixels for a text size of `fontPx`; none for percentages and the unknown.
std::optional<double> Pixels(std::string_view text, double fontPx) {
  const auto length = Length(text);
  if (!length) return std::nullopt;
  const std::string& u = length->Unit;
  if (u == "px" || (u.empty() && length->Value == 0)) return length->Value;
  if (u == "pt") return length->Value * 4 / 3;
  if (u == "em") return length->Value * fontPx;
  if (u == "ex") return length->Value * fontPx / 2;
  if (u == "in") return length->Value * 96;
  if (u == "cm") return length->Value * 96 / 2.54;
  if (u == "mm") return length->Value * 96 / 25.4;
  if (u == "pc") return length->Value * 16;
  return std::nullopt;
}

// The text size a block of declarations sets, in pixels; the page's own when it sets none.
double FontPxOf(const std::vector<TDeclaration>& declarations) {
  const TDeclaration* size = Find(declarations, "font-size");
  const auto px = size ? Pixels(size->Value, kBasePx) : std::nullopt;
  return px && *px > 0 ? *px : kBasePx;
}

bool IsLengthProperty(std::string_view name) {
  return name == "text-indent" || name.substr(0, 6) == "margin" || name.substr(0, 7) == "padding" ||
         name == "width" || name == "height" || name == "letter-spacing" || name == "word-spacing";
}

// Every value of a length property in pixels where the engine knows no other
// unit (em, ex, pt, in, cm, mm, pc, a bare 0); a line height relative to the text as pixels,
// since the engine takes a percentage of its own line instead.
bool PixelLengths(std::vector<TDeclaration>& declarations, std::deque<std::string>& store) {
  const double fontPx = FontPxOf(declarations);
  bool changed = false;
  for (TDeclaration& d : declarations) {
    if (d.Name == "font-size") {
      const auto length = Length(d.Value);
      if (!length || length->Unit != "px") continue;
      store.push_back(Pt(length->Value));
    } else if (d.Name == "line-height") {
      const auto length = Length(d.Value);
      if (!length || (!length->Unit.empty() && length->Unit != "%" && length->Unit != "em")) continue;
      const double factor = length->Unit == "%" ? length->Value / 100 : length->Value;
      store.push_back(Px(factor * fontPx));
    } else if (IsLengthProperty(d.Name)) {
      std::string value;
      bool mine = false;
      std::size_t at = 0;
      const std::string_view text = d.Value;
      while (at < text.size()) {
        const std::size_t stop = std::min(text.find_first_of(" \t", at), text.size());
        const std::string_view word = text.substr(at, stop - at);
        const auto length = Length(word);
        // The engine reads lengths in pixels only: margins in points or
        // inches, as word processors save pages, would be dropped.
        const bool convert = length && length->Unit != "px" && Pixels(word, fontPx).has_value();
        if (!value.empty()) value += ' ';
        if (convert) {
          value += Px(*Pixels(word, fontPx));
          mine = true;
        } else {
          value += word;
        }
        at = stop;
        while (at < text.size() && IsHtmlSpace(text[at])) ++at;
      }
      if (!mine) continue;
      store.push_back(std::move(value));
    } else {
      continue;
    }
    d.Value = store.back();
    changed = true;
  }
  return changed;
}

// The declarations with lengths the engine reads; the text as it was when none needed it.
std::string PixelStyle(std::string_view css) {
  std::vector<TDeclaration> declarations = Declarations(css);
  std::deque<std::string> store;
  if (!PixelLengths(declarations, store)) return std::string(css);
  return Join(declarations);
}

// A style sheet without the comment marks around its rules (the engine reads
// no rules inside them) and with the lengths the engine lacks in units it
// has; `rule` sees each rule's selectors and new body. `changed` tells
// whether anything was rewritten.
template <class TRule>
std::string SheetForTheEngine(std::string_view css, bool& changed, TRule rule) {
  std::string sheet;
  sheet.reserve(css.size());
  changed = false;
  for (std::size_t at = 0; at < css.size();) {
    if (css.compare(at, 4, "<!--") == 0) { at += 4; changed = true; continue; }
    if (css.compare(at, 3, "-->") == 0) { at += 3; changed = true; continue; }
    sheet += css[at++];
  }
  std::string rewritten;
  rewritten.reserve(sheet.size());
  for (std::size_t at = 0; at < sheet.size();) {
    const std::size_t open = sheet.find('{', at);
    const std::size_t close = open == std::string::npos ? std::string::npos : sheet.find('}', open);
    if (close == std::string::npos) {
      rewritten += sheet.substr(at);
      break;
    }
    const std::string_view selectors = std::string_view(sheet).substr(at, open - at);
    const std::string_view body = std::string_view(sheet).substr(open + 1, close - open - 1);
    const std::string pixels = PixelStyle(body);
    changed = changed || pixels != body;
    rule(selectors, pixels);
    rewritten.append(selectors).append("{").append(pixels).append("}");
    at = close + 1;
  }
  return rewritten;
}

// --- Boxes ----------------------------------------------------------------------

bool IsBorder(std::string_view name) {
  return name.substr(0, 6) == "border" && name != "border-collapse" && name != "border-spacing";
}

bool NoneValue(std::string_view value) {
  const std::string lower = LowerAscii(TrimHtmlSpace(value));
  return lower == "none" || lower == "0" || lower == "0px" || lower == "hidden";
}

bool HasBorder(const std::vector<TDeclaration>& declarations) {
  return std::any_of(declarations.begin(), declarations.end(),
                     [](const TDeclaration& d) { return IsBorder(d.Name) && !NoneValue(d.Value); });
}

// The width of a border side as a "border..." value gives it: its length, or a keyword's.
std::optional<double> BorderWidthIn(std::string_view value) {
  std::size_t at = 0;
  bool styled = false;
  while (at < value.size()) {
    const std::size_t stop = std::min(value.find_first_of(" \t", at), value.size());
    const std::string word = LowerAscii(value.substr(at, stop - at));
    if (const auto px = Pixels(word, kBasePx)) return px;
    if (word == "thin") return 1.0;
    if (word == "medium") return 3.0;
    if (word == "thick") return 5.0;
    if (word == "none" || word == "hidden") return 0.0;
    styled = styled || word == "solid" || word == "dashed" || word == "dotted" || word == "double" ||
             word == "groove" || word == "ridge" || word == "inset" || word == "outset";
    at = value.find_first_not_of(" \t", stop);
    if (at == npos) break;
  }
  if (styled) return 3.0;
  return std::nullopt;
}

// The words of a CSS value, up to eight.
std::vector<std::string_view> Words(std::string_view value) {
  std::vector<std::string_view> words;
  std::size_t at = value.find_first_not_of(" \t");
  while (at != npos && words.size() < 8) {
    const std::size_t stop = std::min(value.find_first_of(" \t", at), value.size());
    words.push_back(value.substr(at, stop - at));
    at = value.find_first_not_of(" \t", stop);
  }
  return words;
}

// The value of side n (top, right, bottom, left) among a box shorthand's words.
std::string_view BoxWord(const std::vector<std::string_view>& words, int n) {
  const std::size_t count = std::min<std::size_t>(words.size(), 4);
  const std::size_t index = count == 1   ? 0
                            : count == 2 ? static_cast<std::size_t>(n % 2)
                            : count == 3 ? static_cast<std::size_t>(n == 3 ? 1 : n)
                                         : static_cast<std::size_t>(n);
  return words[index];
}

// The n-th of up to four values of a box shorthand (top, right, bottom, left).
std::optional<double> SideOf(std::string_view value, int side, bool border) {
  const std::vector<std::string_view> words = Words(value);
  if (words.empty()) return std::nullopt;
  const std::string_view word = BoxWord(words, side);
  return border ? BorderWidthIn(word) : Pixels(word, kBasePx);
}

// One side of an inline element's border.
struct TBorderSide {
  double Width = 3;        // medium, as a style alone gives it
  std::string Style = "none";
  std::string Colour;      // empty: the colour of the text
};

bool IsBorderStyle(std::string_view word) {
  static constexpr std::string_view kStyles[] = {"none",  "hidden", "dotted", "dashed", "solid",
                                                 "double", "groove", "ridge", "inset",  "outset"};
  return std::find(std::begin(kStyles), std::end(kStyles), word) != std::end(kStyles);
}

// What one word of a "border" value sets on a side: its width, style or colour.
void SetBorderWord(TBorderSide& side, std::string_view word) {
  const std::string lower = LowerAscii(word);
  if (IsBorderStyle(lower)) side.Style = lower;
  else if (lower == "thin") side.Width = 1;
  else if (lower == "medium") side.Width = 3;
  else if (lower == "thick") side.Width = 5;
  else if (const auto px = Pixels(lower, kBasePx)) side.Width = std::clamp(*px, 0.0, 100.0);
  else if (lower.find_first_of(";/") == std::string::npos) side.Colour = std::string(word);
}

// One property ("width", "style" or "color") of a border side set from a word.
void SetBorderProperty(TBorderSide& side, std::string_view property, std::string_view word) {
  if (property == "style") side.Style = LowerAscii(word);
  else if (property == "color") side.Colour = word.find_first_of(";/") == npos ? std::string(word) : std::string();
  else SetBorderWord(side, word);
}

// The four sides (top, right, bottom, left) that an element's border
// declarations give, each declaration over those before it.
std::array<TBorderSide, 4> BorderSides(const std::vector<TDeclaration>& declarations) {
  static constexpr std::string_view kSides[] = {"top", "right", "bottom", "left"};
  static constexpr std::string_view kProperties[] = {"width", "style", "color"};
  std::array<TBorderSide, 4> sides;
  for (const TDeclaration& d : declarations) {
    const std::vector<std::string_view> words = Words(d.Value);
    if (words.empty()) continue;
    for (int n = 0; n < 4; ++n) {
      TBorderSide& side = sides[static_cast<std::size_t>(n)];
      const std::string name = "border-" + std::string(kSides[n]);
      if (d.Name == "border" || d.Name == name) {
        for (const std::string_view word : words) SetBorderWord(side, word);
        continue;
      }
      for (const std::string_view property : kProperties) {
        if (d.Name == "border-" + std::string(property)) SetBorderProperty(side, property, BoxWord(words, n));
        else if (d.Name == name + "-" + std::string(property)) SetBorderProperty(side, property, words[0]);
      }
    }
  }
  return sides;
}

// The mark that carries an inline element's border through the engine to
// the view that draws it: "kvborder:" and each side, top first, as
// "width/style/colour", joined by ";". None when no side shows.
std::string InlineBorderMark(const std::vector<TDeclaration>& declarations) {
  std::string mark;
  bool shows = false;
  for (const TBorderSide& side : BorderSides(declarations)) {
    const bool drawn = side.Width > 0 && side.Style != "none" && side.Style != "hidden" && IsBorderStyle(side.Style);
    shows = shows || drawn;
    mark += (mark.empty() ? std::string(kInlineBorderMark) : std::string(";")) + (drawn ? Number(side.Width) : "0") +
            "/" + (drawn ? side.Style : "") + "/" + (drawn ? side.Colour : "");
  }
  return shows ? mark : std::string();
}

// What a box takes on its left and right (side 3 and 1): margin, border or padding.
double Horizontal(const std::vector<TDeclaration>& declarations, std::string_view what) {
  static constexpr std::string_view kSides[] = {"top", "right", "bottom", "left"};
  const bool border = what == "border";
  double total = 0;
  for (const int side : {1, 3}) {
    double width = 0;
    const std::string sideName = std::string(what) + "-" + std::string(kSides[side]);
    for (const TDeclaration& d : declarations) {
      std::optional<double> px;
      if (d.Name == what) px = border ? BorderWidthIn(d.Value) : SideOf(d.Value, side, false);
      else if (border && d.Name == "border-width") px = SideOf(d.Value, side, false);
      else if (d.Name == sideName) px = border ? BorderWidthIn(d.Value) : Pixels(d.Value, kBasePx);
      else if (border && d.Name == sideName + "-width") px = BorderWidthIn(d.Value);
      if (px) width = *px;
    }
    total += std::max(0.0, width);
  }
  return total;
}

// A CSS width as a width attribute: pixels or a percentage.
std::optional<std::string> CssWidth(std::string_view value) {
  const auto length = Length(value);
  if (length && length->Unit == "%") return Number(length->Value) + "%";
  const auto px = Pixels(value, kBasePx);
  if (px) return Number(*px);
  return std::nullopt;
}

bool IsOuter(std::string_view name) {
  return name == "float" || name == "width" || name == "height" || name.substr(0, 6) == "margin";
}

// --- Tags --------------------------------------------------------------------------

enum TId : std::uint8_t {
  kOther, kA, kB, kBig, kBlockquote, kBody, kBr, kCaption, kCenter, kCode, kDd, kDel, kDiv, kDl, kDt, kEm,
  kFont, kH1, kH2, kH3, kH4, kH5, kH6, kHr, kI, kImg, kIns, kLi, kOl, kP, kPre, kS, kSmall, kSpan, kStrike,
  kStrong, kStyle, kSub, kSup, kTable, kTbody, kTd, kTfoot, kTh, kThead, kTr, kTt, kU, kUl,
  kWrapper,  // the table that holds a float and the text beside it until a <br clear>
  kIdCount
};

struct TName {
  std::string_view Name;
  TId Id;
};

// Sorted by name.
constexpr TName kNames[] = {
    {"a", kA},         {"b", kB},         {"big", kBig},       {"blockquote", kBlockquote}, {"body", kBody},
    {"br", kBr},       {"caption", kCaption}, {"center", kCenter}, {"code", kCode},     {"dd", kDd},
    {"del", kDel},     {"div", kDiv},     {"dl", kDl},         {"dt", kDt},           {"em", kEm},
    {"font", kFont},   {"h1", kH1},       {"h2", kH2},         {"h3", kH3},           {"h4", kH4},
    {"h5", kH5},       {"h6", kH6},       {"hr", kHr},         {"i", kI},             {"img", kImg},
    {"ins", kIns},     {"li", kLi},       {"ol", kOl},         {"p", kP},             {"pre", kPre},
    {"s", kS},         {"small", kSmall}, {"span", kSpan},     {"strike", kStrike},   {"strong", kStrong},
    {"style", kStyle}, {"sub", kSub},     {"sup", kSup},       {"table", kTable},     {"tbody", kTbody},
    {"td", kTd},       {"tfoot", kTfoot}, {"th", kTh},         {"thead", kThead},     {"tr", kTr},
    {"tt", kTt},       {"u", kU},         {"ul", kUl}};

// A name of up to 8 letters as one number, lower case: every tag of a page is
// looked up, so the lookup compares numbers rather than strings.
constexpr std::uint64_t Packed(std::string_view name) {
  std::uint64_t packed = 0;
  for (std::size_t i = 0; i < name.size() && i < 8; ++i)
    packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(LowerAscii(name[i]))) << (8 * i);
  return packed;
}

TId IdOf(std::string_view name) {
  if (name.empty() || name.size() > 10) return kOther;
  // One name is longer than 8 letters.
  if (name.size() > 8) return name.size() == 10 && StartsWithNoCase(name, "blockquote") ? kBlockquote : kOther;
  static const auto table = [] {
    std::vector<std::pair<std::uint64_t, TId>> sorted;
    for (const TName& entry : kNames)
      if (entry.Name.size() <= 8) sorted.emplace_back(Packed(entry.Name), entry.Id);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  const std::uint64_t key = Packed(name);
  const auto found = std::lower_bound(table.begin(), table.end(), std::pair<std::uint64_t, TId>(key, kOther));
  return found != table.end() && found->first == key ? found->second : kOther;
}

bool IsVoid(TId id) { return id == kBr || id == kHr || id == kImg; }
bool IsInline(TId id) {
  switch (id) {
    case kA: case kB: case kBig: case kCode: case kDel: case kEm: case kFont: case kI: case kIns: case kS:
    case kSmall: case kSpan: case kStrike: case kStrong: case kSub: case kSup: case kTt: case kU: case kOther:
      return true;
    default:
      return false;
  }
}
// Formatting a browser opens again in a paragraph that follows.
bool IsFormatting(TId id) {
  switch (id) {
    case kB: case kBig: case kCode: case kEm: case kFont: case kI: case kS: case kSmall: case kStrike: case kStrong:
    case kTt: case kU:
      return true;
    default:
      return false;
  }
}
// Where a line starts: a picture after one of these has nothing before it on its line.
bool BreaksLine(TId id) { return !IsInline(id) && id != kImg; }

struct TAttribute {
  std::string Name;  // lower case
  std::string_view Value;
  std::size_t Start = 0;  // the attribute's text in the page
  std::size_t Stop = 0;
};

enum class TKind { Start, End, Other };

struct TTag {
  TKind Kind = TKind::Other;
  std::size_t Start = 0;  // the '<'
  std::size_t Stop = 0;   // past the '>'
  std::string_view Name;
  TId Id = kOther;
  std::vector<TAttribute> Attributes;

  const TAttribute* Get(std::string_view name) const {
    for (const TAttribute& a : Attributes)
      if (a.Name == name) return &a;
    return nullptr;
  }
  std::string_view Value(std::string_view name) const {
    const TAttribute* a = Get(name);
    return a ? a->Value : std::string_view();
  }
};

// A word as the engine reads it in a tag: quoted, or up to a space, '=', '<', '>' or "/>".
std::size_t ReadWord(std::string_view html, std::size_t pos, std::string_view& word) {
  const std::size_t n = html.size();
  if (pos < n && (html[pos] == '"' || html[pos] == '\'')) {
    const char quote = html[pos];
    std::size_t end = pos + 1;
    while (end < n && !(html[end] == quote && (quote == '"' || html[end - 1] != '\\'))) ++end;
    word = html.substr(pos + 1, end - pos - 1);
    return end < n ? end + 1 : n;
  }
  std::size_t end = pos;
  while (end < n) {
    const char c = html[end];
    if (c == '>' || c == '<' || c == '=' || IsHtmlSpace(c) || (c == '/' && end + 1 < n && html[end + 1] == '>')) break;
    ++end;
  }
  word = html.substr(pos, end - pos);
  return end;
}

std::size_t SkipSpaces(std::string_view html, std::size_t pos) {
  while (pos < html.size() && IsHtmlSpace(html[pos])) ++pos;
  return pos;
}

// The tag whose '<' is at `lt`, read as the engine reads it; attributes only when `attributes`.
void ReadTag(std::string_view html, std::size_t lt, bool attributes, TTag& tag) {
  const std::size_t n = html.size();
  tag.Start = lt;
  tag.Attributes.clear();
  tag.Name = {};
  tag.Id = kOther;
  std::size_t pos = SkipSpaces(html, lt + 1);
  if (pos < n && html[pos] == '!') {
    tag.Kind = TKind::Other;
    const bool comment = html.substr(pos + 1, 2) == "--";
    const std::size_t end = comment ? html.find("-->", pos + 3) : html.find('>', pos + 1);
    tag.Stop = end == npos ? n : end + (comment ? 3 : 1);
    return;
  }
  if (pos < n && html[pos] == '/') {
    tag.Kind = TKind::End;
    std::string_view word;
    const std::size_t after = ReadWord(html, pos + 1, word);
    tag.Name = TrimHtmlSpace(word);
    tag.Id = IdOf(tag.Name);
    const std::size_t end = html.find('>', after);
    tag.Stop = end == npos ? n : end + 1;
    return;
  }
  tag.Kind = TKind::Start;
  pos = ReadWord(html, pos, tag.Name);
  tag.Id = IdOf(tag.Name);
  if (pos < n && IsHtmlSpace(html[pos])) {
    while (true) {
      pos = SkipSpaces(html, pos);
      if (pos >= n || html[pos] == '>' || html[pos] == '/') break;
      std::string_view key;
      const std::size_t start = pos;
      pos = ReadWord(html, pos, key);
      if (key.empty()) break;
      std::string_view value = "1";
      const std::size_t afterKey = pos;
      pos = SkipSpaces(html, pos);
      if (pos < n && html[pos] == '=') {
        pos = ReadWord(html, SkipSpaces(html, pos + 1), value);
      } else {
        pos = afterKey;
      }
      if (attributes) tag.Attributes.push_back({LowerAscii(key), value, start, pos});
    }
  }
  while (pos < n && html[pos] != '>') ++pos;
  tag.Stop = pos < n ? pos + 1 : n;
}

// A value as an attribute can hold it.
std::string Quoted(std::string_view value) {
  if (value.find('"') == npos) return "\"" + std::string(value) + "\"";
  std::string text(value);
  std::replace(text.begin(), text.end(), '"', '\'');
  return "\"" + text + "\"";
}

// --- The pass --------------------------------------------------------------------------

// How an element that became something else is closed.
// Caption: the caption's cell of the table around a table, whose end opens
// the table itself (the text kept in the pool).
enum class TClose : std::uint8_t { Same, Cell, Div, FramedTable, Caption };

// A table whose rules its cells draw, by the index of the table in the stack.
struct TRuled {
  std::size_t Stack;
  bool Rows;
  bool Cols;
  std::string Line;
  int Row;
  int Col;
};

// A list the pass numbers or marks: the number the engine gives the next
// item, the one the page wants for it, and the picture marking the items.
struct TList {
  std::size_t Stack;
  int Next;
  int Wanted;
  std::string Picture;
};

struct TOpen {
  TId Id;
  TClose Close;
  std::uint32_t Block;     // the nearest block at or below, as an index into the stack
  std::uint32_t TagStart;  // the start tag as written out, in the pool of formatting tags
  std::uint32_t TagSize;
};

class TNormaliser {
 public:
  explicit TNormaliser(std::string_view html) : FHtml(html) {
    FLastClear = LastClear();
    FReopenBudget = html.size();
    FLimit = 2 * html.size() + kSlack;
    FOut.reserve(html.size() + html.size() / 16);
  }

  std::string Run() {
    const std::size_t n = FHtml.size();
    std::size_t pos = 0;
    while (pos < n) {
      const std::size_t lt = FHtml.find('<', pos);
      if (lt == npos) break;
      // Only tags whose attributes matter are read with them.
      ReadTag(FHtml, lt, true, FTag);
      FResume = FTag.Stop;
      if (FTag.Kind == TKind::Start) StartTag();
      else if (FTag.Kind == TKind::End) EndTag();
      pos = FResume;
    }
    if (!FChanged) return std::string(FHtml);
    Copy(n);
    return std::move(FOut);
  }

 private:
  // --- Output
  // Whether the page may still grow: rewrites add at most about as much as the page has.
  bool Room() const { return FOut.size() + (FHtml.size() - FCopied) <= FLimit; }
  void Copy(std::size_t upTo) {
    if (upTo > FCopied) FOut.append(FHtml.substr(FCopied, upTo - FCopied));
    FCopied = std::max(FCopied, upTo);
  }
  // The tag read last is replaced by `text`.
  void Replace(std::string_view text) {
    Copy(FTag.Start);
    FOut += text;
    FCopied = FTag.Stop;
    FChanged = true;
  }
  void KeepTag() { Copy(FTag.Stop); }
  void Emit(std::string_view text) {
    FOut += text;
    FChanged = true;
  }

  // The start tag read last without the named attributes, with `extra` added (" name=..." pieces).
  std::string Rebuilt(std::string_view name, const std::vector<std::string_view>& drop, std::string_view extra) const {
    std::string text = "<" + std::string(name);
    for (const TAttribute& a : FTag.Attributes) {
      if (std::find(drop.begin(), drop.end(), a.Name) != drop.end()) continue;
      text += ' ';
      text += FHtml.substr(a.Start, a.Stop - a.Start);
    }
    text += extra;
    text += '>';
    return text;
  }

  // --- The elements open, as the engine nests them
  void Push(TId id, TClose close, std::string_view tag = {}) {
    const auto index = static_cast<std::uint32_t>(FStack.size());
    const std::uint32_t block = IsInline(id) && !FStack.empty() ? FStack.back().Block : index;
    TOpen open{id, close, block, 0, 0};
    if (IsFormatting(id) && !tag.empty()) {
      open.TagStart = static_cast<std::uint32_t>(FPool.size());
      open.TagSize = static_cast<std::uint32_t>(tag.size());
      FPool += tag;
    }
    FStack.push_back(open);
    FByName[id].push_back(index);
  }
  void Pop() {
    const std::size_t index = FStack.size() - 1;
    if (!FTables.empty() && FTables.back().Stack == index) FTables.pop_back();
    if (!FLists.empty() && FLists.back().Stack == index) FLists.pop_back();
    FByName[FStack.back().Id].pop_back();
    FStack.pop_back();
  }
  std::optional<std::size_t> Nearest(TId id) const {
    if (FByName[id].empty()) return std::nullopt;
    return FByName[id].back();
  }
  std::optional<std::size_t> Nearest(std::initializer_list<TId> ids) const {
    std::optional<std::size_t> best;
    for (const TId id : ids)
      if (const auto at = Nearest(id); at && (!best || *at > *best)) best = at;
    return best;
  }
  std::string_view CloseText(const TOpen& open) const {
    switch (open.Close) {
      case TClose::Cell: return kCellClose;
      case TClose::Div: return "</div>";
      case TClose::FramedTable: return "</table></td></tr></table>";
      case TClose::Caption: return std::string_view(FPool).substr(open.TagStart, open.TagSize);
      case TClose::Same: break;
    }
    return {};
  }
  // Closes what lies above `index` as the engine would, ending what became something else.
  void CloseAbove(std::size_t index) {
    while (FStack.size() > index + 1) {
      const TOpen top = FStack.back();
      if (top.Close != TClose::Same || top.Id == kWrapper) {
        Copy(FTag.Start);
        Emit(top.Id == kWrapper ? kCellClose : CloseText(top));
      }
      Pop();
    }
  }

  // --- Start tags
  void StartTag() {
    const TId id = FTag.Id;
    CloseImplicitly(id);
    // Out of room the pass adds nothing more: the rest of the page is read as it is.
    if (!Room() && id != kBr) {
      if (id == kP) return Plain(id);
      KeepTag();
      if (BreaksLine(id)) LineStartHere();
      if (!IsVoid(id)) Push(id, TClose::Same);
      return;
    }
    switch (id) {
      case kFont: return Font();
      case kStrike: case kDel: return Renamed("s", id);
      case kIns: return Renamed("u", id);
      case kTable: return Table();
      case kTr: case kTd: case kTh: return RuledCell(id);
      case kOl: case kUl: return List(id);
      case kLi: return Item();
      case kDiv: case kP: return Block(id);
      case kHr: return Rule();
      case kImg: return Picture();
      case kBr: return Break();
      case kBody: return Body();
      case kStyle: return StyleElement();
      case kH1: case kH2: case kH3: case kH4: case kH5: case kH6: return Heading(id);
      default: break;
    }
    const std::size_t mark = Mark();
    if (!InlineBorder() && !StyleOnly()) KeepTag();
    if (BreaksLine(id)) LineStartHere();
    if (!IsVoid(id)) Push(id, TClose::Same, std::string_view(FOut).substr(mark));
  }

  // The engine draws no border around text in a line: an inline element's
  // border goes into a mark the view draws, and out of its style.
  bool InlineBorder() {
    if (!IsInline(FTag.Id) || FTag.Id == kImg || !Room()) return false;
    const TAttribute* style = FTag.Get("style");
    if (!style) return false;
    std::vector<TDeclaration> declarations = Declarations(style->Value);
    if (!HasBorder(declarations)) return false;
    std::string mark = InlineBorderMark(declarations);
    // The element's own title still shows as its tip, after the mark.
    if (const TAttribute* title = FTag.Get("title"); title && !mark.empty()) mark += "|" + std::string(title->Value);
    std::erase_if(declarations, [](const TDeclaration& d) { return IsBorder(d.Name); });
    const std::string rest = PixelStyle(Join(declarations));
    Replace(Rebuilt(FTag.Name, {"style", "title"},
                    (rest.empty() ? std::string() : " style=" + Quoted(rest)) +
                        (mark.empty() ? std::string() : " title=" + Quoted(mark))));
    return true;
  }

  // Where the tag read last starts in the output, all before it written.
  std::size_t Mark() {
    Copy(FTag.Start);
    return FOut.size();
  }

  // What the engine closes when an element starts: a paragraph closes the
  // paragraph it is in (with what is open inside it), an item the item, a
  // cell or a row what lies above its row or table.
  void CloseImplicitly(TId id) {
    if (FStack.empty()) return;
    std::optional<std::size_t> context;
    switch (id) {
      case kP: {
        FReopen.clear();
        const std::size_t block = FStack.back().Block;
        if (FStack[block].Id == kP && FStack[block].Close == TClose::Same) {
          for (std::size_t i = block + 1; i < FStack.size(); ++i)
            if (IsFormatting(FStack[i].Id) && FStack[i].TagSize > 0 && FReopen.size() < kMaxReopened &&
                FStack[i].TagSize <= FReopenBudget) {
              FReopen.push_back(FStack[i]);
              FReopenBudget -= FStack[i].TagSize;
            }
          CloseAbove(block);
          Pop();
        }
        return;
      }
      case kLi:
        if (FStack.back().Id == kLi) Pop();
        return;
      case kTd: case kTh: context = Nearest(kTr); break;
      case kTr: context = Nearest({kTable, kTbody, kThead, kTfoot}); break;
      case kTbody: case kThead: case kTfoot: case kCaption: context = Nearest(kTable); break;
      case kDd: context = Nearest({kDt, kDl}); break;
      case kDt: context = Nearest(kDl); break;
      default: return;
    }
    if (context) CloseAbove(*context);
  }

  // The tag read last with its style in pixels; false (and nothing written) when it needs none.
  bool StyleOnly() {
    const TAttribute* style = FTag.Get("style");
    if (!style || !Room()) return false;
    const std::string css = PixelStyle(style->Value);
    if (css == style->Value) return false;
    Replace(Rebuilt(FTag.Name, {"style"}, " style=" + Quoted(css)));
    return true;
  }

  void Renamed(std::string_view name, TId id) {
    const std::size_t mark = Mark();
    Replace(Rebuilt(name, {}, ""));
    Push(id, TClose::Same, std::string_view(FOut).substr(mark));
  }

  void Font() {
    const std::string_view size = TrimHtmlSpace(FTag.Value("size"));
    // Inside a heading the engine's own size steps stay: a pixel size would lose to the heading's.
    const bool inHeading = std::any_of(&FByName[kH1], &FByName[kH6] + 1, [](const auto& v) { return !v.empty(); });
    std::optional<int> px;
    if (!size.empty() && !inHeading) {
      int step = 0;
      const bool relative = size[0] == '+' || size[0] == '-';
      const auto [end, error] = std::from_chars(size.data() + (size[0] == '+' ? 1 : 0), size.data() + size.size(), step);
      if (error == std::errc() && end == size.data() + size.size() && std::abs(step) < 100) {
        const int index = std::clamp(relative ? 3 + step : step, 1, 7);
        px = kFontSizes[index - 1];
      }
    }
    const TAttribute* style = FTag.Get("style");
    const std::size_t mark = Mark();
    if (!px) {
      if (!StyleOnly()) KeepTag();
    } else {
      std::string css = "font-size: " + Pt(*px);
      if (style) css += "; " + PixelStyle(style->Value);
      Replace(Rebuilt("font", {"size", "style"}, " style=" + Quoted(css)));
    }
    Push(kFont, TClose::Same, std::string_view(FOut).substr(mark));
  }

  // How a table's `rules` and `frame` draw, which the engine does not know:
  // the frame goes to a cell around the table, the rules to its cells.
  struct TRules {
    std::vector<TDeclaration> Frame;
    bool Rows = false;
    bool Cols = false;
    std::string Line;  // a border value
  };

  std::optional<TRules> Rules(std::deque<std::string>& store) const {
    const TAttribute* rules = FTag.Get("rules");
    if (!rules) return std::nullopt;
    const auto border = Length(FTag.Value("border"));
    const bool bordered = border && border->Unit.empty() && border->Value >= 1;
    const std::string_view colour = TrimHtmlSpace(FTag.Value("bordercolor"));
    TRules out;
    out.Line = Px(bordered ? std::min(border->Value, 100.0) : 1) + " solid " +
               std::string(colour.empty() || colour.find_first_of("\"'<>;{}") != npos ? "#808080" : colour);
    const std::string kind = LowerAscii(TrimHtmlSpace(rules->Value));
    out.Rows = kind == "rows" || kind == "all";
    out.Cols = kind == "cols" || kind == "all";
    std::string frame = LowerAscii(TrimHtmlSpace(FTag.Value("frame")));
    if (frame.empty()) frame = bordered ? "box" : "void";
    static constexpr std::pair<std::string_view, std::string_view> kFrames[] = {
        {"box", "trbl"}, {"border", "trbl"}, {"above", "t"}, {"below", "b"}, {"hsides", "tb"},
        {"vsides", "rl"}, {"lhs", "l"}, {"rhs", "r"}, {"void", ""}};
    std::string_view sides = "trbl";
    for (const auto& [name, drawn] : kFrames)
      if (frame == name) sides = drawn;
    store.push_back(out.Line);
    for (const char side : sides) {
      const std::string_view name = side == 't' ? "border-top" : side == 'r' ? "border-right"
                                    : side == 'b' ? "border-bottom" : "border-left";
      out.Frame.push_back({std::string(name), store.back()});
    }
    return out;
  }

  // Where the caption that opens the table read last ends its start tag: a
  // caption above the table, which the engine would set apart from it at the left.
  std::optional<std::size_t> CaptionAbove(std::string& style) const {
    const std::size_t at = SkipSpaces(FHtml, FTag.Stop);
    if (at >= FHtml.size() || FHtml[at] != '<' || !StartsWithNoCase(FHtml.substr(at + 1), "caption")) return std::nullopt;
    TTag tag;
    ReadTag(FHtml, at, true, tag);
    if (tag.Kind != TKind::Start || tag.Id != kCaption) return std::nullopt;
    const std::string align = LowerAscii(TrimHtmlSpace(tag.Value("align")));
    if (!align.empty() && align != "top" && align != "center") return std::nullopt;
    if (const TAttribute* captionStyle = tag.Get("style")) style = PixelStyle(captionStyle->Value);
    return tag.Stop;
  }

  void Table() {
    const TAttribute* style = FTag.Get("style");
    std::vector<TDeclaration> css = style ? Declarations(style->Value) : std::vector<TDeclaration>();
    std::deque<std::string> store;
    PixelLengths(css, store);
    const std::string align = LowerAscii(TrimHtmlSpace(FTag.Value("align")));
    const TDeclaration* cssFloat = Find(css, "float");
    std::string side = align == "left" || align == "right" ? align : "";
    if (cssFloat) side = LowerAscii(cssFloat->Value);
    const bool floats = side == "left" || side == "right";
    if (floats) OpenWrapper();
    const std::optional<TRules> rules = Rules(store);
    std::vector<std::string_view> moved = {"style"};
    std::string extra;
    if (rules) {
      moved.insert(moved.end(), {"border", "frame", "rules", "bordercolor", "cellspacing"});
      extra = " cellspacing=\"0\"";
    }
    std::string captionStyle;
    const std::optional<std::size_t> caption = CaptionAbove(captionStyle);
    std::vector<TDeclaration> outer, frame, inner;
    if (rules) frame = rules->Frame;
    // A width in the style wins over the attribute, as in browsers.
    std::string width(TrimHtmlSpace(FTag.Value("width")));
    for (const TDeclaration& d : css) {
      if (IsBorder(d.Name)) frame.push_back(d);
      else if (d.Name == "float" || d.Name.substr(0, 6) == "margin") outer.push_back(d);
      else if (d.Name == "width" && CssWidth(d.Value)) width = *CssWidth(d.Value);
      else inner.push_back(d);
    }
    if (floats && !cssFloat) outer.insert(outer.begin(), {"float", side});
    if (frame.empty() && !caption) {
      // Nothing goes around the table: it keeps its tag, floated as its alignment says.
      if (floats && !cssFloat) css.insert(css.begin(), {"float", side});
      if (!rules && !(floats && !cssFloat) && store.empty()) KeepTag();
      else Replace(Rebuilt("table", moved, extra + (css.empty() ? "" : " style=" + Quoted(Join(css)))));
      LineStartHere();
      return PushTable(TClose::Same, rules);
    }
    // The engine frames every cell of a table with a border of its own: the
    // border goes to a cell around it instead. A caption goes in a cell above
    // it, centred over the table's width.
    std::string head(kCellOpen);
    const bool percent = !width.empty() && width.back() == '%';
    const bool outerWidth = percent || (caption && !width.empty());
    if (outerWidth) head += " width=" + Quoted(width);
    if (align == "center") head += " align=\"center\"";
    if (!outer.empty()) head += " style=" + Quoted(Join(outer));
    head += "><tr><td";
    std::string body = "<td";
    if (!frame.empty()) body += " style=" + Quoted(Join(frame));
    body += ">";
    moved.insert(moved.end(), {"align", "width"});
    if (outerWidth) extra += " width=\"100%\"";
    else if (!width.empty()) extra += " width=" + Quoted(width);
    if (!inner.empty()) extra += " style=" + Quoted(Join(inner));
    const std::string tag = Rebuilt("table", moved, extra);
    if (!caption) {
      Replace(head + body.substr(3) + tag);
      LineStartHere();
      return PushTable(TClose::FramedTable, rules);
    }
    head += " align=\"center\"";
    if (!captionStyle.empty()) head += " style=" + Quoted(captionStyle);
    head += ">";
    Replace(head);
    FCopied = FResume = *caption;
    LineStartHere();
    PushTable(TClose::FramedTable, rules);
    // The caption's end closes its cell and opens the table in the cell below.
    Push(kCaption, TClose::Caption);
    FStack.back().TagStart = static_cast<std::uint32_t>(FPool.size());
    FPool += "</td></tr><tr>" + body + tag;
    FStack.back().TagSize = static_cast<std::uint32_t>(FPool.size() - FStack.back().TagStart);
  }

  // A list numbered from elsewhere than 1, or marked with a picture.
  void List(TId id) {
    const std::string_view start = TrimHtmlSpace(FTag.Value("start"));
    int first = 1;
    if (id == kOl && !start.empty()) {
      const auto [end, error] = std::from_chars(start.data(), start.data() + start.size(), first);
      if (error != std::errc() || end != start.data() + start.size()) first = 1;
    }
    const TAttribute* style = FTag.Get("style");
    std::vector<TDeclaration> css = style ? Declarations(style->Value) : std::vector<TDeclaration>();
    const std::string picture = MarkerPicture(css);
    // Any numbered list may have items that set their own number.
    if (id == kUl && picture.empty()) return Plain(id);
    if (picture.empty()) {
      Plain(id);
    } else {
      // The picture stands before each item instead of the engine's marker.
      std::deque<std::string> store;
      PixelLengths(css, store);
      css.push_back({"list-style-type", "none"});
      Replace(Rebuilt(FTag.Name, {"style"}, " style=" + Quoted(Join(css))));
      LineStartHere();
      Push(id, TClose::Same);
    }
    FLists.push_back({FStack.size() - 1, 1, first, picture});
  }

  // The picture a list's style puts before its items ("" for none).
  static std::string MarkerPicture(const std::vector<TDeclaration>& css) {
    std::string picture;
    for (const TDeclaration& d : css) {
      if (d.Name != "list-style-image" && d.Name != "list-style") continue;
      const std::string lower = LowerAscii(d.Value);
      const std::size_t url = lower.find("url(");
      const std::size_t close = url == npos ? npos : lower.find(')', url);
      if (close == npos) {
        if (d.Name == "list-style-image" || lower.find("none") != npos) picture.clear();
        continue;
      }
      std::string_view inside = TrimHtmlSpace(d.Value.substr(url + 4, close - url - 4));
      if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front())
        inside = inside.substr(1, inside.size() - 2);
      else if (inside.size() >= 12 && inside.substr(0, 6) == "&quot;" && inside.substr(inside.size() - 6) == "&quot;")
        inside = inside.substr(6, inside.size() - 12);
      picture = inside.find_first_of("\"'<>") == npos ? std::string(inside) : std::string();
    }
    return picture;
  }

  // An item of a list the engine cannot number or mark: items of the size of
  // a dot that nobody sees bring its numbers to the ones the page asks for,
  // and a picture marks it.
  void Item() {
    const auto list = Nearest({kOl, kUl});
    if (FLists.empty() || !list || FLists.back().Stack != *list) return Plain(kLi);
    TList& state = FLists.back();
    const std::string_view value = TrimHtmlSpace(FTag.Value("value"));
    int wanted = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), wanted);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) wanted = state.Wanted;
    if (wanted > state.Next && wanted - state.Next <= kMaxSkippedNumbers) {
      Copy(FTag.Start);
      for (; state.Next < wanted; ++state.Next)
        Emit("<li style=\"font-size: 1px; color: transparent\">&nbsp;</li>");
    }
    state.Wanted = std::max(wanted, state.Next) + 1;
    ++state.Next;
    if (state.Picture.empty()) return Plain(kLi);
    const TAttribute* style = FTag.Get("style");
    // The picture hangs in the item's margin, where the marker would be.
    std::string css = "text-indent: -16px";
    if (style) css = PixelStyle(style->Value) + "; " + css;
    Replace(Rebuilt(FTag.Name, {"style"}, " style=" + Quoted(css)) + "<img src=" + Quoted(state.Picture) + ">&nbsp;");
    LineStartHere();
    Push(kLi, TClose::Same);
  }

  void PushTable(TClose close, const std::optional<TRules>& rules) {
    Push(kTable, close);
    if (rules) FTables.push_back({FStack.size() - 1, rules->Rows, rules->Cols, rules->Line, -1, -1});
  }

  // A row or cell of a table whose rules the engine does not draw: the cell draws its share.
  void RuledCell(TId id) {
    const auto table = Nearest(kTable);
    if (FTables.empty() || !table || FTables.back().Stack != *table) return Plain(id);
    TRuled& ruled = FTables.back();
    if (id == kTr) {
      ++ruled.Row;
      ruled.Col = -1;
      return Plain(id);
    }
    ruled.Row = std::max(ruled.Row, 0);
    ++ruled.Col;
    std::string css;
    if (ruled.Rows && ruled.Row > 0) css = "border-top: " + ruled.Line;
    if (ruled.Cols && ruled.Col > 0) css += (css.empty() ? "" : "; ") + ("border-left: " + ruled.Line);
    if (css.empty()) return Plain(id);
    if (const TAttribute* style = FTag.Get("style")) css = PixelStyle(style->Value) + "; " + css;
    Replace(Rebuilt(FTag.Name, {"style"}, " style=" + Quoted(css)));
    LineStartHere();
    Push(id, TClose::Same);
  }

  // A <div> or <p> that draws a box the engine cannot: a table of one cell draws it.
  void Block(TId id) {
    const TAttribute* style = FTag.Get("style");
    if (!style) return Plain(id);
    std::vector<TDeclaration> css = Declarations(style->Value);
    std::deque<std::string> store;
    PixelLengths(css, store);
    const TDeclaration* cssFloat = Find(css, "float");
    const std::string side = cssFloat ? LowerAscii(TrimHtmlSpace(cssFloat->Value)) : "";
    const bool floats = side == "left" || side == "right";
    const bool box = HasBorder(css) ||
                     (id == kDiv && (floats || Find(css, "width") || Horizontal(css, "padding") > 0 ||
                                     Find(css, "background-image") ||
                                     (Find(css, "background") && LowerAscii(Find(css, "background")->Value).find("url(") != npos)));
    if (!box) return Plain(id);
    if (floats) OpenWrapper();
    std::vector<TDeclaration> outer, cell;
    for (const TDeclaration& d : css) (IsOuter(d.Name) ? outer : cell).push_back(d);
    std::erase_if(outer, [](const TDeclaration& d) { return d.Name == "width" || d.Name == "height"; });
    if (id == kP && !Find(css, "margin") && !Find(css, "margin-top")) outer.push_back({"margin-top", "12px"});
    if (id == kP && !Find(css, "margin") && !Find(css, "margin-bottom")) outer.push_back({"margin-bottom", "12px"});
    std::string head(kCellOpen);
    if (const TDeclaration* width = Find(css, "width")) {
      const auto length = Length(width->Value);
      if (length && length->Unit == "%") {
        head += " width=\"" + Number(length->Value) + "%\"";
      } else if (const auto px = Pixels(width->Value, FontPxOf(css))) {
        // CSS gives the width of the content; the engine's table width holds the whole box.
        head += " width=\"" + Number(*px + Horizontal(css, "padding") + Horizontal(css, "border") +
                                    Horizontal(css, "margin")) + "\"";
      }
    } else if (!floats) {
      head += " width=\"100%\"";
    }
    if (!outer.empty()) head += " style=" + Quoted(Join(outer));
    head += "><tr><td";
    if (const TAttribute* align = FTag.Get("align")) head += " align=" + Quoted(align->Value);
    if (!cell.empty()) head += " style=" + Quoted(Join(cell));
    head += ">";
    Replace(head);
    LineStartHere();
    Push(id, TClose::Cell);
  }

  void Plain(TId id) {
    const std::size_t tagOut = Mark();
    if (!StyleOnly()) KeepTag();
    LineStartHere();
    Push(id, TClose::Same);
    if (id == kP) {
      FParagraphTag = tagOut;
      FParagraphEnd = FOut.size();
      for (const TOpen& open : FReopen) {
        const std::string tag = FPool.substr(open.TagStart, open.TagSize);
        Emit(tag);
        Push(open.Id, TClose::Same, tag);
      }
      FLineStart = FOut.size();
    }
    FReopen.clear();
  }

  // A coloured, sized or aligned rule: the top border of an empty cell.
  void Rule() {
    const std::string_view size = TrimHtmlSpace(FTag.Value("size"));
    const std::string_view colour = TrimHtmlSpace(FTag.Value("color"));
    const std::string_view width = TrimHtmlSpace(FTag.Value("width"));
    const std::string align = LowerAscii(TrimHtmlSpace(FTag.Value("align")));
    const bool noshade = FTag.Get("noshade") != nullptr;
    if (size.empty() && colour.empty() && align.empty() && !noshade) return KeepTag();
    if (colour.find_first_of("\"'<>;{}") != npos || width.find_first_of("\"'<>;{}") != npos) return KeepTag();
    double thickness = 2;
    if (const auto px = Pixels(size, kBasePx); px && *px >= 1) thickness = std::min(*px, 100.0);
    else if (const auto number = Length(size); number && number->Unit.empty() && number->Value >= 1)
      thickness = std::min(number->Value, 100.0);
    std::string text(kCellOpen);
    text += " width=" + Quoted(width.empty() ? std::string_view("100%") : width);
    text += " align=" + Quoted(align == "left" || align == "right" ? align : "center");
    text += " style=\"margin-top: 8px; margin-bottom: 8px\"><tr><td style=\"border-top: " + Px(thickness) +
            " solid " + std::string(colour.empty() ? "#808080" : colour) + "; font-size: 1px\"></td></tr></table>";
    Replace(text);
    LineStartHere();
  }

  // A picture that floats with space or a frame around it, or stands framed
  // on its own line, goes into a cell that carries the frame and the space.
  void Picture() {
    const std::string align = LowerAscii(TrimHtmlSpace(FTag.Value("align")));
    const TAttribute* style = FTag.Get("style");
    std::vector<TDeclaration> css = style ? Declarations(style->Value) : std::vector<TDeclaration>();
    const TDeclaration* cssFloat = Find(css, "float");
    std::string side = align == "left" || align == "right" ? align : "";
    if (cssFloat) side = LowerAscii(TrimHtmlSpace(cssFloat->Value));
    const bool floats = side == "left" || side == "right";
    if (floats) OpenWrapper();
    const auto border = Length(FTag.Value("border"));
    const bool framed = (border && border->Unit.empty() && border->Value >= 1) || HasBorder(css);
    const auto hspace = Length(FTag.Value("hspace"));
    const auto vspace = Length(FTag.Value("vspace"));
    const bool spaced = (hspace && hspace->Value > 0) || (vspace && vspace->Value > 0);
    const std::optional<double> share = WidthShare(css);
    if (!(floats && (framed || spaced)) && !(framed && !floats && Alone())) {
      if (share) Replace(SharedPicture(*share, {}, css));
      else if (!StyleOnly()) KeepTag();
      return;
    }
    std::vector<TDeclaration> outer, frame, rest;
    std::deque<std::string> store;
    if (floats) outer.push_back({"float", side});
    if (spaced) {
      store.push_back(Px(vspace ? std::clamp(vspace->Value, 0.0, 1000.0) : 0) + " " +
                      Px(hspace ? std::clamp(hspace->Value, 0.0, 1000.0) : 0));
      outer.push_back({"margin", store.back()});
    }
    if (border && border->Unit.empty() && border->Value >= 1) {
      store.push_back(Px(std::min(border->Value, 100.0)) + " solid #000000");
      frame.push_back({"border", store.back()});
    }
    for (const TDeclaration& d : css) {
      if (IsBorder(d.Name)) frame.push_back(d);
      else if (d.Name.substr(0, 6) == "margin") outer.push_back(d);
      else if (d.Name != "float") rest.push_back(d);
    }
    std::string head(kCellOpen);
    // The cell takes the picture's share of the width around it, and the picture fills the cell.
    if (share) head += " width=\"" + Number(*share) + "%\"";
    if (!outer.empty()) head += " style=" + Quoted(Join(outer));
    head += "><tr><td";
    if (!frame.empty()) head += " style=" + Quoted(Join(frame));
    head += ">";
    const std::vector<std::string_view> moved = {"align", "hspace", "vspace", "border", "style"};
    const std::string picture =
        share ? SharedPicture(100, moved, rest)
              : Rebuilt("img", moved, rest.empty() ? std::string() : " style=" + Quoted(Join(rest)));
    Replace(head + picture + std::string(kCellClose));
    LineStartHere();
  }

  // The percentage of the width around it that the picture read last takes
  // (its style's width before its attribute); none for other widths and for
  // a picture without a source.
  std::optional<double> WidthShare(const std::vector<TDeclaration>& css) const {
    if (!FTag.Get("src")) return std::nullopt;
    const TDeclaration* width = Find(css, "width");
    const auto length = Length(width ? width->Value : FTag.Value("width"));
    if (!length || length->Unit != "%" || !(length->Value >= 0)) return std::nullopt;
    return std::min(length->Value, kMaxShare);
  }

  // The picture read last named for its share of the width, without its
  // width and without percentage heights, which browsers ignore; `drop`
  // names attributes that went elsewhere, `css` is its style.
  std::string SharedPicture(double share, std::vector<std::string_view> drop, std::vector<TDeclaration> css) const {
    const auto percent = [](std::string_view value) {
      const auto length = Length(value);
      return length && length->Unit == "%";
    };
    std::erase_if(css, [&](const TDeclaration& d) { return d.Name == "width" || (d.Name == "height" && percent(d.Value)); });
    std::deque<std::string> store;
    PixelLengths(css, store);
    drop.insert(drop.end(), {"src", "width", "style"});
    if (percent(FTag.Value("height"))) drop.push_back("height");
    std::string name(kPercentPicturePrefix);
    name += Number(share) + ":";
    name += FTag.Value("src");
    return Rebuilt("img", drop, " src=" + Quoted(name) + (css.empty() ? "" : " style=" + Quoted(Join(css))));
  }

  // Whether the picture read last has nothing else on its line, before or after it.
  bool Alone() const {
    const std::size_t since = FOut.size() + (FTag.Start - FCopied) - FLineStart;
    if (since > kLookBehind) return false;
    std::string before = FOut.substr(FLineStart);
    before += FHtml.substr(FCopied, FTag.Start - FCopied);
    for (std::size_t at = 0; at < before.size();) {
      if (IsHtmlSpace(before[at])) { ++at; continue; }
      if (before[at] != '<' || !StartsWithNoCase(before.substr(at + 1), "a ")) return false;
      at = before.find('>', at);
      if (at == npos) return false;
      ++at;
    }
    std::size_t at = SkipSpaces(FHtml, FTag.Stop);
    if (StartsWithNoCase(FHtml.substr(at), "</a>")) at = SkipSpaces(FHtml, at + 4);
    if (at >= FHtml.size()) return true;
    if (FHtml[at] != '<') return false;
    TTag next;
    ReadTag(FHtml, at, false, next);
    return next.Kind != TKind::Other && (BreaksLine(next.Id) || next.Id == kBr);
  }

  void Break() {
    const std::string_view clear = TrimHtmlSpace(FTag.Value("clear"));
    const auto wrapper = Nearest(kWrapper);
    if (clear.empty() || LowerAscii(clear) == "none" || !wrapper) {
      KeepTag();
      FLineStart = FOut.size();
      return;
    }
    // The float and its text end here: what follows starts below the float.
    CloseAbove(*wrapper);
    Replace(kCellClose);
    Pop();
    FLineStart = FOut.size();
  }

  // A float followed by a <br clear> is held in a table of full width with the
  // text beside it, so that what follows the <br> starts below it.
  void OpenWrapper() {
    if (FTag.Start >= FLastClear || Nearest(kWrapper)) return;
    const std::size_t block = FStack.empty() ? 0 : FStack.back().Block;
    const bool inParagraph = !FStack.empty() && FStack[block].Id == kP;
    if (!inParagraph) {
      Copy(FTag.Start);
      Emit(kWrapperOpen);
      return Push(kWrapper, TClose::Same);
    }
    // At the start of its paragraph: the wrapper goes before the paragraph.
    if (FStack.size() - block > kMaxInlineDepth || FParagraphEnd > FOut.size()) return;
    Copy(FTag.Start);
    if (FOut.size() - FParagraphEnd > kLookBehind || !AllSpace(std::string_view(FOut).substr(FParagraphEnd)))
      return;
    if (FParagraphTag >= FParagraphEnd || FOut.compare(FParagraphTag, 2, "<p") != 0) return;
    std::vector<TOpen> above(FStack.begin() + static_cast<std::ptrdiff_t>(block), FStack.end());
    while (FStack.size() > block) Pop();
    FOut.insert(FParagraphTag, kWrapperOpen);
    FChanged = true;
    FLineStart += FLineStart >= FParagraphTag ? kWrapperOpen.size() : 0;
    FParagraphEnd += kWrapperOpen.size();
    FParagraphTag += kWrapperOpen.size();
    Push(kWrapper, TClose::Same);
    for (const TOpen& open : above) {
      const std::string tag = open.TagSize ? FPool.substr(open.TagStart, open.TagSize) : std::string();
      Push(open.Id, open.Close, tag);
    }
  }

  void Body() {
    const std::string_view text = TrimHtmlSpace(FTag.Value("text"));
    const std::string_view link = TrimHtmlSpace(FTag.Value("link"));
    const TAttribute* style = FTag.Get("style");
    if (text.empty() && link.empty()) {
      if (!StyleOnly()) KeepTag();
    } else {
      std::string css = text.empty() ? std::string() : "color: " + std::string(text);
      if (style) css += (css.empty() ? "" : "; ") + PixelStyle(style->Value);
      std::string tag = Rebuilt("body", {"style"}, css.empty() ? std::string() : " style=" + Quoted(css));
      // The engine colours links itself: a rule of the page's own colours them as the page asks.
      if (!link.empty() && link.find_first_of("<>{};") == npos)
        tag += "<style type=\"text/css\">a[href] { color: " + std::string(link) + " }</style>";
      Replace(tag);
    }
    LineStartHere();
    Push(kBody, TClose::Same);
  }

  // A style element: the engine reads no rules inside comment marks, and no
  // em or relative line heights; the sizes it gives headings are kept for them.
  void StyleElement() {
    KeepTag();
    if (FTag.Stop >= FNoStyleEnd) return;
    std::size_t end = FTag.Stop;
    while (end < FHtml.size()) {
      end = FHtml.find("</", end);
      if (end == npos) end = FHtml.size();
      else if (!StartsWithNoCase(FHtml.substr(end + 2), "style")) { end += 2; continue; }
      break;
    }
    // Without its end the engine reads the rest as the page, not as rules.
    if (end >= FHtml.size()) {
      FNoStyleEnd = FTag.Stop;
      return;
    }
    FResume = end;
    bool changed = false;
    const std::string rewritten =
        SheetForTheEngine(FHtml.substr(FTag.Stop, end - FTag.Stop), changed,
                          [this](std::string_view selectors, std::string_view body) { KeepHeadingRules(selectors, body); });
    if (changed) {
      Copy(FTag.Stop);
      FOut += rewritten;
      FCopied = end;
      FChanged = true;
    }
  }

  void KeepHeadingRules(std::string_view selectors, std::string_view body) {
    std::size_t at = 0;
    while (at <= selectors.size()) {
      const std::size_t comma = std::min(selectors.find(',', at), selectors.size());
      const std::string_view selector = TrimHtmlSpace(selectors.substr(at, comma - at));
      const bool heading = selector.size() == 2 && LowerAscii(selector[0]) == 'h' && selector[1] >= '1' && selector[1] <= '6';
      std::string* rules = heading ? &FHeadingCss[static_cast<std::size_t>(selector[1] - '1')] : nullptr;
      if (rules && rules->size() + body.size() <= kMaxHeadingCss) {
        if (!rules->empty()) *rules += "; ";
        *rules += TrimHtmlSpace(body);
      }
      at = comma + 1;
    }
  }

  // A heading whose size the page sets: the engine keeps its own heading
  // sizes over any other, so the heading becomes a block of that size.
  void Heading(TId id) {
    const std::size_t level = static_cast<std::size_t>(id - kH1);
    const TAttribute* style = FTag.Get("style");
    std::string css = FHeadingCss[level];
    if (style) css += (css.empty() ? "" : "; ") + std::string(style->Value);
    std::vector<TDeclaration> declarations = Declarations(css);
    if (!Find(declarations, "font-size")) {
      if (!StyleOnly()) KeepTag();
      LineStartHere();
      return Push(id, TClose::Same);
    }
    std::deque<std::string> store;
    PixelLengths(declarations, store);
    std::string block = "font-weight: bold; margin-top: " + Px(kHeadingMargins[level][0]) +
                        "; margin-bottom: " + Px(kHeadingMargins[level][1]) + "; " + Join(declarations);
    Replace(Rebuilt("div", {"style"}, " style=" + Quoted(block)));
    LineStartHere();
    Push(id, TClose::Div);
  }

  // --- End tags
  void EndTag() {
    const TId id = FTag.Id;
    if (id == kOther || id == kWrapper) return;
    const auto open = Nearest(id);
    if (!open) {
      if (id == kStrike || id == kDel) Replace("</s>");
      else if (id == kIns) Replace("</u>");
      return;
    }
    CloseAbove(*open);
    const TOpen closed = FStack.back();
    Pop();
    if (closed.Close != TClose::Same) Replace(CloseText(closed));
    else if (id == kStrike || id == kDel) Replace("</s>");
    else if (id == kIns) Replace("</u>");
    else KeepTag();
    if (BreaksLine(id)) FLineStart = FOut.size();
    // The engine forgets the centring of what follows a table in <center>.
    if (id == kTable && !FStack.empty() && FStack.back().Id == kCenter && Room()) Emit("</center><center>");
  }

  // After the tag read last is written: a line starts after it.
  void LineStartHere() { FLineStart = FOut.size(); }

  // Where the page's last "clear" is: a float after it needs no wrapper.
  std::size_t LastClear() const {
    std::size_t at = FHtml.size();
    while (at > 0) {
      at = FHtml.rfind("lear", at - 1);
      if (at == npos || at == 0) return 0;
      if (LowerAscii(FHtml[at - 1]) == 'c') return at;
    }
    return 0;
  }

  std::string_view FHtml;
  std::string FOut;
  std::size_t FCopied = 0;
  bool FChanged = false;
  TTag FTag;
  std::vector<TOpen> FStack;
  std::array<std::vector<std::uint32_t>, kIdCount> FByName;
  std::string FPool;  // start tags of formatting elements, to open them again
  std::vector<TOpen> FReopen;
  std::vector<TRuled> FTables;
  std::vector<TList> FLists;
  std::size_t FReopenBudget;  // how much text opening formatting again may still add
  std::size_t FLimit;         // the most the page may grow to through rewrites
  std::array<std::string, 6> FHeadingCss;
  std::size_t FResume = 0;      // in the page, where reading goes on
  std::size_t FLastClear = 0;
  std::size_t FNoStyleEnd = npos;  // no style element ends after this
  std::size_t FLineStart = 0;      // in the output, where the current line began
  std::size_t FParagraphTag = 0;   // in the output, the last <p> start tag and its end
  std::size_t FParagraphEnd = 0;
};

}  // namespace

std::string NormalisePage(std::string_view html) { return TNormaliser(html).Run(); }

std::optional<TPercentPicture> PercentPicture(std::string_view name) {
  if (!name.starts_with(kPercentPicturePrefix)) return std::nullopt;
  name.remove_prefix(kPercentPicturePrefix.size());
  const std::size_t colon = name.find(':');
  if (colon == npos) return std::nullopt;
  double percent = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + colon, percent);
  if (error != std::errc() || end != name.data() + colon || !(percent >= 0 && percent <= kMaxShare))
    return std::nullopt;
  return TPercentPicture{percent, name.substr(colon + 1)};
}

std::string NormaliseStyleSheet(std::string_view css) {
  bool changed = false;
  std::string rewritten = SheetForTheEngine(css, changed, [](std::string_view, std::string_view) {});
  return changed ? rewritten : std::string(css);
}

}  // namespace kv
