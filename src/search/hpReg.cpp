#include "hpReg.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "util/AsciiText.h"
#include "util/TextLines.h"

namespace kv {

namespace {

using TCharSet = std::array<bool, 256>;

constexpr TCharSet MakeSet(std::string_view chars) {
  TCharSet set{};
  for (char c : chars) set[static_cast<unsigned char>(c)] = true;
  return set;
}

constexpr TCharSet kWhite = MakeSet("\t\n\r ");
constexpr TCharSet kTagEnd = MakeSet(">");
constexpr TCharSet kNameStop = MakeSet("\t\n\r >");
constexpr TCharSet kAttributeNameStop = MakeSet("\t\n\r =>");

constexpr bool In(const TCharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

// The names the decoding knows, by character code: quot, amp, lt, gt and the
// Latin-1 letters and signs of 160..255.
constexpr std::array<std::string_view, 256> MakeEntityNames() {
  std::array<std::string_view, 256> names{};
  names['"'] = "quot";
  names['&'] = "amp";
  names['<'] = "lt";
  names['>'] = "gt";
  constexpr std::string_view kLatin1[96] = {
      "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
      "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
      "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
      "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
      "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
      "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
      "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
      "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
      "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
  for (int i = 0; i < 96; ++i) names[160 + i] = kLatin1[i];
  return names;
}

// An entity name of up to 7 bytes as one number, its length in the top byte,
// so that finding a name is a search among numbers.
constexpr std::optional<std::uint64_t> NameKey(std::string_view name) {
  if (name.size() > 7) return std::nullopt;
  std::uint64_t key = static_cast<std::uint64_t>(name.size()) << 56;
  for (std::size_t i = 0; i < name.size(); ++i) key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
  return key;
}

struct TEntity {
  std::uint64_t Key;
  unsigned char Code;
};

constexpr std::size_t kEntityCount = 100;

constexpr std::array<TEntity, kEntityCount> MakeEntityIndex() {
  const std::array<std::string_view, 256> names = MakeEntityNames();
  std::array<TEntity, kEntityCount> index{};
  std::size_t count = 0;
  for (int code = 0; code < 256; ++code)
    if (!names[code].empty()) index[count++] = TEntity{*NameKey(names[code]), static_cast<unsigned char>(code)};
  std::sort(index.begin(), index.end(), [](const TEntity& a, const TEntity& b) { return a.Key < b.Key; });
  return index;
}

constexpr std::array<TEntity, kEntityCount> kEntityIndex = MakeEntityIndex();
static_assert(kEntityIndex.front().Key != 0, "every entry of the index holds a name");

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number of one or more digits that fits in 32 bits; none otherwise.
std::optional<unsigned> ReadNumber(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  unsigned long long value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<unsigned>(value);
}

// The byte an entity name (between "&" and ";") stands for.
std::optional<char> EntityByte(std::string_view name) {
  std::optional<unsigned> code;
  if (name.size() >= 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X')) {
    code = ReadNumber(name.substr(2), 16);
  } else if (!name.empty() && name[0] == '#') {
    code = ReadNumber(name.substr(1), 10);
  } else if (const auto key = NameKey(name); key && !name.empty()) {
    const auto found = std::lower_bound(kEntityIndex.begin(), kEntityIndex.end(), *key,
                                        [](const TEntity& entity, std::uint64_t k) { return entity.Key < k; });
    if (found != kEntityIndex.end() && found->Key == *key) code = found->Code;
  }
  if (!code) return std::nullopt;
  return static_cast<char>(*code & 0xFF);
}

void AppendDecoded(std::string& out, std::string_view text) {
  constexpr auto npos = std::string_view::npos;
  std::size_t amp = text.find('&');
  out.append(text.substr(0, amp));
  // The ";" found for one "&" stays the first one for every "&" before it,
  // so a run of "&" is not searched again to its ";" each time.
  std::size_t semicolon = npos;
  while (amp != npos) {
    if (semicolon == npos || semicolon < amp) semicolon = text.find(';', amp + 1);
    if (semicolon == npos) {
      out.append(text.substr(amp));
      return;
    }
    const std::size_t next = text.find('&', amp + 1);
    if (next < semicolon) {
      out.append(text.substr(amp, next - amp));
      amp = next;
      continue;
    }
    if (const auto byte = EntityByte(text.substr(amp + 1, semicolon - amp - 1)))
      out += *byte;
    else
      out.append(text.substr(amp, semicolon - amp + 1));
    out.append(text.substr(semicolon + 1, next == npos ? npos : next - semicolon - 1));
    amp = next;
  }
}

// Characters with codes up to 32 off both ends.
std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

std::string_view DropLineBreak(std::string_view text) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") return text.substr(0, text.size() - 2);
  if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

// Whether the text is already lines each ended by CR LF, with no other line break.
bool IsCrLfLines(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") return false;
  std::size_t crs = 0;
  for (const char* at = text.data(), *end = text.data() + text.size();
       (at = static_cast<const char*>(std::memchr(at, '\r', end - at))) != nullptr; ++at, ++crs)
    if (at + 1 == end || at[1] != '\n') return false;
  return crs == static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

int ErrorPosition(std::size_t index) { return static_cast<int>(std::min<std::size_t>(index + 1, INT_MAX)); }

}  // namespace

std::string DecodeLegEntities(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  AppendDecoded(decoded, text);
  return decoded;
}

// One parse over the text: the position, the state and the error the pass
// found. Every step that reads the text checks the end itself; the end mark
// that StopParse moves only ends the loop, and once it has moved nothing
// touches the text again (a handler may have replaced it).
struct TLegHtmlParser::TRun {
  enum class TState { Normal, Script, ScriptComment };

  TLegHtmlParser& P;
  std::string_view Text;
  std::size_t Pos = 0;
  TState State = TState::Normal;
  int ErrorCode = 0;
  std::size_t ErrorAt = 0;  // 0-based; reported 1-based

  bool Stopped() const { return P.FEnd < Text.size(); }

  void Run() {
    while (Pos < P.FEnd) {
      Pass();
      if (ErrorCode != 0 && ReportError()) return;
    }
  }

  // Whether the handler asked to abort.
  bool ReportError() {
    const int code = ErrorCode;
    ErrorCode = 0;
    if (!P.OnError) return false;
    bool abort = false;
    P.OnError(P, code, ErrorPosition(ErrorAt), abort);
    return abort;
  }

  void Fail(int code, std::size_t at) {
    ErrorCode = code;
    ErrorAt = at;
  }

  // The text ends inside a token: the error, and the parse goes on from the end.
  void FailAtEnd(int code) {
    Fail(code, Text.size());
    Pos = Text.size();
  }

  void Pass() {
    if (State == TState::Script) return ScriptPass();
    if (Text[Pos] != '<') return TextPass();
    if (Text.substr(Pos + 1, 3) == "!--") return CommentPass();
    TagPass();
  }

  bool SkipWhite(std::size_t& at) const {
    while (at < Text.size() && In(kWhite, Text[at])) ++at;
    return at < Text.size();
  }

  // Succeeds only when a stop character ends the word before the end.
  bool ReadWord(std::size_t& at, const TCharSet& stops, std::string_view& word) const {
    const std::size_t from = at;
    while (at < Text.size() && !In(stops, Text[at])) ++at;
    word = Text.substr(from, at - from);
    return at < Text.size();
  }

  void SkipLineBreak(std::size_t& at) const {
    if (at >= Text.size() || Text[at] != '\r') return;
    ++at;
    if (at < Text.size() && Text[at] == '\n') ++at;
  }

  std::string_view Decoded(std::string_view text) {
    if (!P.Translate || text.find('&') == std::string_view::npos) return text;
    P.FDecoded.clear();
    AppendDecoded(P.FDecoded, text);
    return P.FDecoded;
  }

  void TextPass() {
    const std::size_t from = Pos;
    const void* lt = std::memchr(Text.data() + from, '<', Text.size() - from);
    Pos = lt ? static_cast<const char*>(lt) - Text.data() : Text.size();
    std::string_view text = Text.substr(from, Pos - from);
    if (const std::size_t gt = text.find('>'); gt != std::string_view::npos) return Fail(kHtmlCloseInText, from + gt);
    text = DropLineBreak(text);
    if (text.empty()) return;
    if (P.OnBlock) {
      P.OnBlock(P, text);
      if (Stopped()) return;
    }
    if (!P.OnText) return;
    text = TrimControls(text);
    if (!text.empty()) P.OnText(P, Decoded(text));
  }

  void CommentPass() {
    const std::size_t from = Pos;
    std::size_t at = from + 4;
    std::size_t close;
    for (;;) {
      close = Text.find("--", at);
      if (close == std::string_view::npos) return FailAtEnd(kHtmlOpenComment);
      at = close + 2;
      while (at < Text.size() && Text[at] == '-') ++at;
      if (!SkipWhite(at)) return FailAtEnd(kHtmlBadTag);
      if (Text[at] == '>') break;
    }
    const std::string_view whole = Text.substr(from, at + 1 - from);
    const std::string_view text = Text.substr(from + 4, close - from - 4);
    const bool inScript = State == TState::ScriptComment;
    State = TState::Normal;
    Pos = at + 1;
    SkipLineBreak(Pos);
    if (P.OnBlock) {
      P.OnBlock(P, whole);
      if (Stopped()) return;
    }
    const THtmlTokenEvent& handler = inScript ? P.OnScript : P.OnComment;
    if (handler) handler(P, text);
  }

  void TagPass() {
    const std::size_t from = Pos;
    std::size_t at = from + 1;
    if (!SkipWhite(at)) return FailAtEnd(kHtmlBadTag);
    const bool declaration = Text[at] == '!';
    std::string_view name;
    P.FAttributeCount = 0;
    if (declaration) {
      if (!ReadWord(at, kTagEnd, name)) return FailAtEnd(kHtmlBadTag);
    } else {
      if (!ReadWord(at, kNameStop, name)) return FailAtEnd(kHtmlBadTag);
      if (!name.empty() && !ReadAttributes(at)) return FailAtEnd(kHtmlBadTag);
      if (name.size() == 6 && StartsWithNoCase(name, "script")) State = TState::Script;
    }
    if (at >= Text.size()) return FailAtEnd(kHtmlBadTag);
    const std::string_view raw = Text.substr(from, at + 1 - from);
    if (const std::size_t inner = raw.find('<', 1); inner != std::string_view::npos) {
      // The tag is dropped; its last character starts the next token.
      Pos = at;
      return Fail(kHtmlTagInTag, from + inner);
    }
    Pos = at + 1;
    SkipLineBreak(Pos);
    if (P.OnBlock) {
      P.OnBlock(P, raw);
      if (Stopped()) return;
    }
    if (declaration) {
      if (P.OnDTDTag) P.OnDTDTag(P, Decoded(name));
      return;
    }
    if (!P.OnTag) return;
    P.FAttributes.resize(P.FAttributeCount);
    P.OnTag(P, Decoded(name), P.FAttributes);
  }

  // From after the tag name to the ">" (or the character that ended the list
  // early); false when the text ends first.
  bool ReadAttributes(std::size_t& at) {
    for (;;) {
      if (at < Text.size() && Text[at] == '>') return true;
      std::string_view name;
      if (!SkipWhite(at) || !ReadWord(at, kAttributeNameStop, name)) return false;
      if (name.empty()) return true;
      if (!SkipWhite(at)) return false;
      if (Text[at] != '=') continue;  // an attribute without a value is dropped
      ++at;
      if (!SkipWhite(at)) return false;
      std::string_view value;
      const char quote = Text[at];
      if (quote == '"' || quote == '\'') {
        const std::size_t close = Text.find(quote, at + 1);
        if (close == std::string_view::npos) {
          at = Text.size();
          return false;
        }
        value = Text.substr(at + 1, close - at - 1);
        at = close + 1;
      } else if (!ReadWord(at, kNameStop, value)) {
        return false;
      }
      AddAttribute(name, value);
    }
  }

  // Only a tag handler reads the list, so without one it is not built.
  void AddAttribute(std::string_view name, std::string_view value) {
    if (!P.OnTag) return;
    if (P.FAttributeCount == P.FAttributes.size()) P.FAttributes.emplace_back();
    std::string& line = P.FAttributes[P.FAttributeCount++];
    line.clear();
    if (P.Translate) {
      AppendDecoded(line, name);
      line += '=';
      AppendDecoded(line, value);
    } else {
      line.append(name).append("=").append(value);
    }
  }

  void ScriptPass() {
    const std::size_t from = Pos;
    std::size_t at = from;
    if (!SkipWhite(at)) return FailAtEnd(kHtmlOpenScript);
    if (Text.substr(at, 4) == "<!--") {
      State = TState::ScriptComment;
      Pos = at;
      return;
    }
    const std::size_t end = FindScriptEnd(from);
    if (end == std::string_view::npos) return FailAtEnd(kHtmlOpenScript);
    const std::string_view script = Text.substr(from, end - from);
    Pos = end;  // the end tag is parsed as a tag by the next pass
    State = TState::Normal;
    if (P.OnBlock) {
      P.OnBlock(P, script);
      if (Stopped()) return;
    }
    if (P.OnScript) P.OnScript(P, script);
  }

  std::size_t FindScriptEnd(std::size_t from) const {
    for (std::size_t at = Text.find('<', from); at != std::string_view::npos; at = Text.find('<', at + 1))
      if (StartsWithNoCase(Text.substr(at + 1), "/script>")) return at;
    return std::string_view::npos;
  }
};

TLegHtmlParser::TLegHtmlParser() { FAttributes.reserve(200); }

const std::vector<std::string>& TLegHtmlParser::Content() const {
  if (FLinesInText) {
    FContent = SplitLines(FText);
    FLinesInText = false;
  }
  return FContent;
}

// A change of the lines under a running parse ends it: its tokens were views
// into the text that is now going.
void TLegHtmlParser::ContentChanging() {
  if (FParsing) StopParse();
  FTextKept = false;
  FTextIsContent = false;
}

void TLegHtmlParser::SetContent(std::vector<std::string> lines) {
  ContentChanging();
  FContent = std::move(lines);
  FLinesInText = false;
}

void TLegHtmlParser::AddLine(std::string line) {
  Content();
  ContentChanging();
  FContent.push_back(std::move(line));
}

void TLegHtmlParser::ClearContent() { SetContent({}); }

void TLegHtmlParser::SetText(std::string_view text) {
  ContentChanging();
  text = text.substr(0, text.find('\0'));  // as the lines are split: a NUL byte ends the text
  if (IsCrLfLines(text)) {
    FText.assign(text);
  } else {
    FText.clear();
    FText.reserve(text.size() + text.size() / 32 + 2);
    ForEachLine(text, [&](std::string_view line) { FText.append(line).append("\r\n"); });
  }
  FContent.clear();
  FLinesInText = true;
  FTextIsContent = true;
}

void TLegHtmlParser::TakeText() {
  if (!FTextIsContent) {
    std::size_t size = 0;
    for (const std::string& line : FContent) size += line.size() + 2;
    FText.clear();
    FText.reserve(size);
    for (const std::string& line : FContent) FText.append(line).append("\r\n");
    FTextIsContent = true;
  }
  FTextKept = true;
}

void TLegHtmlParser::Parse() {
  if (FParsing) return;
  if (!FTextKept && !EndParser) TakeText();
  const std::string_view text = FTextKept ? std::string_view(FText) : std::string_view();
  FEnd = text.size();
  // Cleared however the parse ends, a handler's exception included.
  struct TParsing {
    bool& Flag;
    explicit TParsing(bool& flag) : Flag(flag) { Flag = true; }
    ~TParsing() { Flag = false; }
  } parsing(FParsing);
  TRun run{*this, text};
  run.Run();
}

void TLegHtmlParser::StopParse() { FEnd = 0; }

}  // namespace kv
