#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "search/hpReg.h"

namespace kv {
namespace {

// Every handler set, each event written down as a short entry:
// T[name|attribute|...], X[text], C[comment], S[script], D[declaration],
// B[raw token] (when blocks are asked for) and Ecode@position.
struct TRecorder {
  TLegHtmlParser Parser;
  std::string Log;

  explicit TRecorder(bool blocks = false) {
    if (blocks) Parser.OnBlock = [this](TLegHtmlParser&, std::string_view token) { Add("B", token); };
    Parser.OnText = [this](TLegHtmlParser&, std::string_view token) { Add("X", token); };
    Parser.OnComment = [this](TLegHtmlParser&, std::string_view token) { Add("C", token); };
    Parser.OnScript = [this](TLegHtmlParser&, std::string_view token) { Add("S", token); };
    Parser.OnDTDTag = [this](TLegHtmlParser&, std::string_view token) { Add("D", token); };
    Parser.OnTag = [this](TLegHtmlParser&, std::string_view tag, const std::vector<std::string>& attributes) {
      std::string entry(tag);
      for (const std::string& attribute : attributes) entry += "|" + attribute;
      Add("T", entry);
    };
    Parser.OnError = [this](TLegHtmlParser&, int code, int position, bool&) {
      Separate();
      Log += "E" + std::to_string(code) + "@" + std::to_string(position);
    };
  }

  void Separate() {
    if (!Log.empty()) Log += ' ';
  }
  void Add(const char* kind, std::string_view token) {
    Separate();
    Log.append(kind).append("[").append(token).append("]");
  }

  std::string Parse(std::string_view text) {
    Parser.SetText(text);
    return Parse();
  }
  std::string Parse() {
    Log.clear();
    Parser.Parse();
    return Log;
  }
};

struct TCase {
  const char* html;  // parsed as a page read from a file: each line ends in CR LF
  const char* events;
};

TEST(LegHtmlParser, ReportsTokensInDocumentOrder) {
  for (const TCase& c : {
           TCase{"<p>Hello &amp; welcome</p>", "T[p] X[Hello & welcome] T[/p]"},
           TCase{"<HTML>\r\n<Body BGCOLOR=white>\r\n  two\r\n  lines \r\n</BODY>",
                 "T[HTML] T[Body|BGCOLOR=white] X[two\r\n  lines] T[/BODY]"},
           // Attributes: quoted either way, unquoted, spaced around "=", without a value (dropped).
           TCase{"<img src='a.gif' alt=x border>", "T[img|src=a.gif|alt=x]"},
           TCase{"<td width=50% nowrap bgcolor = \"#FFFFFF\" class='a b'title=\"it's\">",
                 "T[td|width=50%|bgcolor=#FFFFFF|class=a b|title=it's]"},
           TCase{"<p >x< p\t>< /p>", "T[p] X[x] T[p] T[/p]"},
           // An attribute list that meets "=" without a name ends there; the rest is text.
           TCase{"<a =b>c", "T[a] E5@6"},
           // Entities are decoded in names, values and text.
           TCase{"<a&amp;b title=\"AT&amp;T\" h&lt;=&gt;>&lt;b&gt;</a>", "T[a&b|title=AT&T|h<=>] X[<b>] T[/a]"},
           TCase{"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", "D[!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"]"},
           TCase{"< !x&amp;y>", "D[!x&y]"},
           // Comments: the text up to the "--" run that closes it; "--" inside does not close.
           TCase{"<!-- a -- b -->", "C[ a -- b ]"},
           TCase{"<!--x---->y<!---->", "C[x] X[y] C[]"},
           TCase{"<!-- <p>not a tag</p> --  \r\n >z", "C[ <p>not a tag</p> ] X[z]"},
           // Scripts: up to "</script>" in any case, "<" inside is no tag.
           TCase{"<script>if (a<b) x();</script><p>", "T[script] S[if (a<b) x();] T[/script] T[p]"},
           TCase{"<SCRIPT Language=JavaScript>\r\nx = '</scrip>';\r\n</Script>y",
                 "T[SCRIPT|Language=JavaScript] S[x = '</scrip>';\r\n] T[/Script] X[y]"},
           TCase{"<script src=a.js></script>", "T[script|src=a.js] S[] T[/script]"},
           // A comment that opens a script is the script, not a comment.
           TCase{"<script><!-- code --></script>", "T[script] S[ code ] T[/script]"},
           TCase{"<script>\r\n  <!--\r\n  go();\r\n//-->\r\n</script>", "T[script] S[\r\n  go();\r\n//] T[/script]"},
           // Text only of white space, or of line breaks between tags, gives no text.
           TCase{" \t ", ""},
           TCase{"<p>\r\n\r\n</p>", "T[p] T[/p]"},
           TCase{"&nbsp;", "X[\xA0]"},
       }) {
    TRecorder recorder;
    EXPECT_EQ(recorder.Parse(c.html), c.events) << c.html;
  }
}

// Positions count from 1 in the text as parsed: the lines each followed by CR LF.
TEST(LegHtmlParser, ReportsErrorsWhereTheyAreAndGoesOn) {
  for (const TCase& c : {
           // ">" inside text: the text is dropped.
           TCase{"a > b", "E5@3"},
           TCase{"x>y<p>z", "E5@2 T[p] X[z]"},
           // "<" inside a tag: the tag is dropped and its ">" read as text.
           TCase{"<a title=\"1 < 2\">x<b>", "E4@13 E5@17 T[b]"},
           TCase{"<a<b>c", "E4@3 E5@5"},
           // The text ends inside a tag, an attribute or a declaration.
           TCase{"<b", "E1@5"},
           TCase{"<  ", "E1@6"},
           TCase{"<p>x<a href=\"y", "T[p] X[x] E1@17"},
           TCase{"<a b=", "E1@8"},
           TCase{"<a b", "E1@7"},
           TCase{"<!DOCTYPE html", "E1@17"},
           // Comments: no "--" after "<!--", or nothing but white space after the last one.
           TCase{"<!-- open", "E2@12"},
           TCase{"<p><!-- a -- b", "T[p] E2@17"},
           TCase{"<!-- a --", "E1@12"},
           // Scripts without their end tag, or with only white space after them.
           TCase{"<script>var a;", "T[script] E6@17"},
           TCase{"<script>   ", "T[script] E6@14"},
       }) {
    TRecorder recorder;
    EXPECT_EQ(recorder.Parse(c.html), c.events) << c.html;
  }
}

TEST(LegHtmlParser, RawTokensCarryWhatTheHandlersGetAfterTrimmingAndDecoding) {
  TRecorder recorder(true);
  EXPECT_EQ(recorder.Parse("<p>\r\n  a&amp;b\r\n\r\n<!--c-->\r\n<!X>"),
            "B[<p>] T[p] B[  a&amp;b\r\n] X[a&b] B[<!--c-->] C[c] B[<!X>] D[!X]");
  EXPECT_EQ(recorder.Parse("<script> s </script> "), "B[<script>] T[script] B[ s ] S[ s ] B[</script>] T[/script] B[ ]");
}

TEST(LegHtmlParser, WithoutTranslateEntitiesStayAsWritten) {
  TRecorder recorder;
  recorder.Parser.Translate = false;
  EXPECT_EQ(recorder.Parse("<a t=\"&lt;\">&amp; x</a>"), "T[a|t=&lt;] X[&amp; x] T[/a]");
}

TEST(LegHtmlParser, AHandlerStopsTheParseAndTheNextParseStartsAgain) {
  TRecorder recorder;
  const auto text = recorder.Parser.OnText;
  recorder.Parser.OnText = [&](TLegHtmlParser& sender, std::string_view token) {
    text(sender, token);
    sender.StopParse();
  };
  EXPECT_EQ(recorder.Parse("<b>a<p>b<p>c"), "T[b] X[a]");
  EXPECT_EQ(recorder.Parse(), "T[b] X[a]");

  // Stopped from the raw token, the same token reaches no other handler.
  TRecorder blocks(true);
  blocks.Parser.OnBlock = [&](TLegHtmlParser& sender, std::string_view) { sender.StopParse(); };
  EXPECT_EQ(blocks.Parse("<b>a"), "");
}

TEST(LegHtmlParser, AnErrorHandlerAbortsTheParse) {
  TRecorder recorder;
  const auto error = recorder.Parser.OnError;
  recorder.Parser.OnError = [&](TLegHtmlParser& sender, int code, int position, bool& abort) {
    error(sender, code, position, abort);
    abort = true;
  };
  EXPECT_EQ(recorder.Parse("a>b<p>x"), "E5@2");
  // Without a handler errors pass silently.
  recorder.Parser.OnError = nullptr;
  EXPECT_EQ(recorder.Parse("a>b<p>x"), "T[p] X[x]");
}

TEST(LegHtmlParser, TheTextIsKeptUntilTheContentChanges) {
  TRecorder recorder;
  recorder.Parser.SetContent({"<p>one", "two"});
  EXPECT_EQ(recorder.Parse(), "T[p] X[one\r\ntwo]");
  EXPECT_EQ(recorder.Parse(), "T[p] X[one\r\ntwo]");
  recorder.Parser.AddLine("<b>");
  EXPECT_EQ(recorder.Parse(), "T[p] X[one\r\ntwo] T[b]");
  recorder.Parser.SetText("x\ny");
  recorder.Parser.AddLine("z");
  EXPECT_EQ(recorder.Parse(), "X[x\r\ny\r\nz]");
  recorder.Parser.ClearContent();
  EXPECT_EQ(recorder.Parse(), "");

  // EndParser keeps the parser on the text it has: a changed Content is not taken.
  recorder.Parser.SetText("<i>");
  EXPECT_EQ(recorder.Parse(), "T[i]");
  recorder.Parser.EndParser = true;
  EXPECT_EQ(recorder.Parse(), "T[i]");
  recorder.Parser.SetContent({"<u>"});
  EXPECT_EQ(recorder.Parse(), "");
  recorder.Parser.EndParser = false;
  EXPECT_EQ(recorder.Parse(), "T[u]");
}

TEST(LegHtmlParser, SetTextGivesTheLinesOfTheText) {
  struct Case { std::string text; std::vector<std::string> lines; };
  for (const Case& c : {Case{"a\r\nb\r\n", {"a", "b"}}, Case{"a\nb", {"a", "b"}}, Case{"a\rb\n\nc\r", {"a", "b", "", "c"}},
                        Case{"\n", {""}}, Case{"", {}}, Case{std::string("x\0y", 3), {"x"}}}) {
    TRecorder recorder(true);
    recorder.Parser.SetText(c.text);
    EXPECT_EQ(recorder.Parser.Content(), c.lines);
    recorder.Parser.SetContent(c.lines);
    const std::string fromLines = recorder.Parse();
    recorder.Parser.SetText(c.text);
    EXPECT_EQ(recorder.Parse(), fromLines);
  }
}

TEST(LegHtmlParser, AHandlerMayChangeTheContentOrParseAgainSafely) {
  TRecorder recorder;
  int texts = 0;
  recorder.Parser.OnText = [&](TLegHtmlParser& sender, std::string_view) {
    ++texts;
    sender.Parse();  // returns at once
    sender.SetText(std::string(100000, 'y') + "<b>");
  };
  recorder.Parse("a<p>b<p>c");
  EXPECT_EQ(texts, 1);
  recorder.Parser.OnText = nullptr;
  EXPECT_EQ(recorder.Parse(), "T[b]");
}

// Pages of a megabyte made to make a careless tokenizer go back over the text
// again and again: each is read once, with its error.
TEST(LegHtmlParser, HostilePagesAreReadInOnePass) {
  constexpr std::size_t kMiB = 1 << 20;
  std::string many;
  for (std::size_t i = 0; i < kMiB / 5; ++i) many += "-- x ";
  struct Case { std::string html; std::string events; };
  for (const Case& c : {
           Case{"<!--" + many, "E2@" + std::to_string(4 + many.size() + 3)},
           Case{"<a" + std::string(kMiB, '<') + ">", "E4@3 E5@" + std::to_string(kMiB + 3)},
           Case{"<script>" + std::string(kMiB, '<'), "T[script] E6@" + std::to_string(8 + kMiB + 3)},
           Case{std::string(kMiB, '<'), "E1@" + std::to_string(kMiB + 3)},
           Case{"<a b='" + std::string(kMiB, 'x') + ">", "E1@" + std::to_string(kMiB + 10)},
       }) {
    TRecorder recorder;
    EXPECT_EQ(recorder.Parse(c.html).substr(0, 100), c.events) << c.html.substr(0, 20);
  }
  // A run of "&" with one ";" at its end stays as it is.
  const std::string ampersands = std::string(kMiB, '&') + ";";
  EXPECT_EQ(DecodeLegEntities(ampersands), ampersands);
}

TEST(LegHtmlParser, DecodesTheNamedEntitiesOfLatin1AndNumbers) {
  struct Case { const char* written; std::string decoded; };
  for (const Case& c : {
           Case{"AT&amp;T", "AT&T"},
           Case{"&lt;b&gt; &quot;", "<b> \""},
           Case{"&#322;", "B"},  // a code above 255 keeps its low byte
           Case{"&nbsp;&copy;&Agrave;&yuml;&times;", "\xA0\xA9\xC0\xFF\xD7"},
           Case{"&#65;&#0066;&#x43;&#X64;&#xe9;", "ABCd\xE9"},
           Case{"&#0;", std::string(1, '\0')},
           // Unknown names (case counts) and numbers that do not convert stay as written.
           Case{"&foo; &NBSP; &Amp; &; &#; &#x; &#12a; &#xZ; &#99999999999;",
                "&foo; &NBSP; &Amp; &; &#; &#x; &#12a; &#xZ; &#99999999999;"},
           // An "&" without ";" after it, or with another "&" first, stays.
           Case{"a & b", "a & b"},
           Case{"x&", "x&"},
           Case{"&a&amp;&&lt;", "&a&&<"},
           Case{"tom & jerry; &amp", "tom & jerry; &amp"},
           Case{"", ""},
       })
    EXPECT_EQ(DecodeLegEntities(c.written), c.decoded) << c.written;
}

TEST(LegHtmlParser, CyrillicTextPassesUnchanged) {
  TRecorder recorder;
  const std::string word = test::W("Горная вода");
  EXPECT_EQ(recorder.Parse("<p>  " + word + " </p>"), "T[p] X[" + word + "] T[/p]");
}

}  // namespace
}  // namespace kv
