// The input is one byte of settings and then a page. The page is tokenized
// with every handler set, a handler stopping the parse at the event the
// settings name and the error handler aborting at the error they name; then
// the events are checked against the text and against a second parse of the
// same lines given one by one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "search/hpReg.h"
#include "util/TextLines.h"

namespace {

struct TRecord {
  std::string Log;
  std::string Text;  // the text as parsed
  int Events = 0;
  int Errors = 0;
  int StopAt = -1;   // the event whose handler stops the parse
  int AbortAt = -1;  // the error whose handler aborts it
  bool Over = false;
  int LastPosition = 0;

  void Event(kv::TLegHtmlParser& sender, char kind, std::string_view token) {
    if (Over) std::abort();  // nothing may come after a stop
    Log.push_back(kind);
    Log.append(token);
    Log.push_back('\0');
    if (Events++ == StopAt) {
      sender.StopParse();
      Over = true;
    }
  }

  void Error(int code, int position, bool& abort) {
    if (Over) std::abort();
    if (code != 1 && code != 2 && code != 4 && code != 5 && code != 6) std::abort();
    // Errors come in document order, within the text or just past its end.
    if (position <= LastPosition || position < 1 || position > static_cast<int>(Text.size()) + 1) std::abort();
    LastPosition = position;
    const char at = position <= static_cast<int>(Text.size()) ? Text[position - 1] : '\0';
    if ((code == 4 && at != '<') || (code == 5 && at != '>')) std::abort();
    if (code == 1 || code == 2 || code == 6) {
      if (position != static_cast<int>(Text.size()) + 1) std::abort();
    }
    Log += "E" + std::to_string(code) + "@" + std::to_string(position);
    Log.push_back('\0');
    if (Errors++ == AbortAt) {
      abort = true;
      Over = true;
    }
  }
};

std::string Tokenize(kv::TLegHtmlParser& parser, TRecord& record) {
  record.Log.clear();
  record.Events = record.Errors = record.LastPosition = 0;
  record.Over = false;
  record.Text.clear();
  for (const std::string& line : parser.Content()) record.Text += line + "\r\n";
  parser.Parse();
  return record.Log;
}

void Watch(kv::TLegHtmlParser& parser, TRecord& record) {
  auto token = [&record](char kind) {
    return [&record, kind](kv::TLegHtmlParser& sender, std::string_view text) { record.Event(sender, kind, text); };
  };
  parser.OnBlock = token('B');
  parser.OnComment = token('C');
  parser.OnScript = token('S');
  parser.OnDTDTag = token('D');
  const bool translate = parser.Translate;
  parser.OnText = [&record, translate](kv::TLegHtmlParser& sender, std::string_view text) {
    // Trimmed before decoding: only undecoded text is sure to be trimmed.
    if (text.empty()) std::abort();
    if (!translate && (static_cast<unsigned char>(text.front()) <= 32 || static_cast<unsigned char>(text.back()) <= 32))
      std::abort();
    record.Event(sender, 'X', text);
  };
  parser.OnTag = [&record](kv::TLegHtmlParser& sender, std::string_view tag, const std::vector<std::string>& attributes) {
    std::string entry(tag);
    for (const std::string& attribute : attributes) {
      if (attribute.find('=') == std::string::npos) std::abort();
      entry += "|" + attribute;
    }
    record.Event(sender, 'T', entry);
  };
  parser.OnError = [&record](kv::TLegHtmlParser&, int code, int position, bool& abort) {
    record.Error(code, position, abort);
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t settings = data[0];
  const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);

  TRecord record;
  record.StopAt = (settings & 0x08) ? (settings >> 4) : -1;
  record.AbortAt = (settings & 0x04) ? (settings >> 4) % 4 : -1;
  kv::TLegHtmlParser parser;
  parser.Translate = (settings & 0x01) == 0;
  Watch(parser, record);
  parser.SetText(page);
  const std::string first = Tokenize(parser, record);
  // The kept text parses the same again.
  if (Tokenize(parser, record) != first) std::abort();

  // The same lines given one by one give the same events.
  kv::TLegHtmlParser byLines;
  byLines.Translate = parser.Translate;
  TRecord lines = record;
  Watch(byLines, lines);
  for (const std::string& line : kv::SplitLines(page)) byLines.AddLine(line);
  if (Tokenize(byLines, lines) != first) std::abort();

  // Decoding never grows the text and leaves text without "&" alone.
  const std::string decoded = kv::DecodeLegEntities(page);
  if (decoded.size() > page.size()) std::abort();
  if (page.find('&') == std::string_view::npos && decoded != page) std::abort();
  return 0;
}
