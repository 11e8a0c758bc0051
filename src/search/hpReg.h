// A small event-driven HTML tokenizer: one pass over a page from start to
// end, reporting each tag (with its attributes), run of text, comment, script
// and declaration to the handlers its owner sets, character entities decoded
// on the way. It builds no tree and keeps no document; a handler may stop it.
// The search reads the words of every page of a course through it, so a token
// is handed over as a view into the parser's own buffers: no token objects are
// made, and the attribute list is reused from tag to tag.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class TLegHtmlParser;

// The handlers receive the parser as the sender. A token's text and the
// attribute list are valid only during the call.
using THtmlTokenEvent = std::function<void(TLegHtmlParser& sender, std::string_view token)>;
// Attributes: one line per attribute, name "=" value.
using THtmlTagEvent =
    std::function<void(TLegHtmlParser& sender, std::string_view tag, const std::vector<std::string>& attributes)>;
// `position` is a 1-based index into the parsed text; setting `abort` ends the parse.
using THtmlErrorEvent = std::function<void(TLegHtmlParser& sender, int code, int position, bool& abort)>;

// The syntax errors handed to OnError.
enum THtmlError {
  kHtmlBadTag = 1,          // the text ends inside a tag or declaration, an attribute or after a comment's "--"; "<" then only space
  kHtmlOpenComment = 2,     // "<!--" with no "--" after it
  kHtmlTagInTag = 4,        // "<" inside a tag
  kHtmlCloseInText = 5,     // ">" inside text
  kHtmlOpenScript = 6,      // a script without "</SCRIPT>"
};

class TLegHtmlParser {
 public:
  TLegHtmlParser();

  // Decode character entities in tag names, attribute names and values,
  // declaration texts and text runs before they reach the handlers.
  bool Translate = true;
  // When true, a parse does not take its text from Content.
  bool EndParser = false;

  THtmlTokenEvent OnBlock;    // every raw token
  THtmlErrorEvent OnError;
  THtmlTagEvent OnTag;        // start and end tags ("/p" for </p>)
  THtmlTokenEvent OnText;     // a run of text, trimmed and decoded
  THtmlTokenEvent OnComment;  // the text of a comment
  THtmlTokenEvent OnScript;   // the text of a script
  THtmlTokenEvent OnDTDTag;   // the text of a declaration ("<!DOCTYPE ...>")

  // The source, one line per entry. Any change empties the kept text, which
  // the next parse then takes again from these lines. A change made by a
  // handler ends the running parse (the token it was handed goes with the old
  // text).
  const std::vector<std::string>& Content() const;
  void SetContent(std::vector<std::string> lines);
  void AddLine(std::string line);
  void ClearContent();
  // The whole text at once, as if its lines were set as Content (a page read
  // from a file): the text parsed is every line followed by CR LF.
  void SetText(std::string_view text);

  // Tokenizes the text from the first character to the end; returns at the
  // end, after a handler called StopParse, or when OnError set abort. A parse
  // started from a handler of a running one returns at once.
  void Parse();
  // Ends the running parse after the current handler returns: no other
  // handler hears of the token it was called for.
  void StopParse();
  // The text a running parse reads (every line followed by CR LF): the
  // tokens handed to the handlers are views of it, so a handler can tell
  // where a token stands.
  std::string_view ParsedText() const { return FText; }

 private:
  struct TRun;  // the state of one parse

  void TakeText();
  void ContentChanging();

  // The lines, or, while FLinesInText, only in FText (set whole by SetText).
  mutable std::vector<std::string> FContent;
  mutable bool FLinesInText = false;
  std::string FText;           // the lines joined, kept between parses
  bool FTextIsContent = true;  // FText is the present Content joined
  bool FTextKept = false;      // the kept text: false when emptied by a change
  std::size_t FEnd = 0;        // the end mark: moved before the position by StopParse
  bool FParsing = false;
  std::vector<std::string> FAttributes;
  std::size_t FAttributeCount = 0;  // the entries of FAttributes this tag has filled
  std::string FDecoded;        // the buffer that decoded tokens are handed over from
};

// The text with its character entities replaced, one byte per character: the
// named entities of the Latin-1 range and quot, amp, lt, gt; decimal and
// hexadecimal numbers (a code above 255 keeps its low byte). What does not
// decode stays as written.
std::string DecodeLegEntities(std::string_view text);

}  // namespace kv
