/*
 * Checks ScanHtmlForms, which reads form elements out of a string of HTML. Each test passes in
 * markup and checks three things in the result. Elements gives each element's tag, attributes,
 * options and content. Html is the input rewritten, with each visible element swapped for an <img
 * src="kvform:N"> placeholder. LabelControls gives the control each label chose. Most tests are
 * tables of cases run in a loop, each streaming its input HTML when an expectation fails.
 */
#include <gtest/gtest.h>

#include "viewers/HtmlFormScanner.h"

namespace kv {

namespace {

// Returns marker strings instead of failing, so a bad case shows as a wrong value beside its HTML:
// "<no element>" when the index is past Elements, "<absent>" when the attribute map lacks the
// name.
std::string AttributeOf(const THtmlFormScan& scan, std::size_t element, const std::string& name) {
  if (element >= scan.Elements.size()) return "<no element>";
  const auto& attributes = scan.Elements[element].Attributes;
  const auto found = attributes.find(name);
  return found == attributes.end() ? "<absent>" : found->second;
}

}  // namespace

TEST(HtmlFormScanner, ReadsEveryAttributeSyntaxAndEntity) {
  struct Case { const char* html; const char* name; const char* value; };
  for (const Case& c : {
           // Names are looked up in lower case, a bare attribute reads as "", the first of two
           // equal names wins, and a trailing '/' stays in an unquoted value. Numeric references
           // of zero or out of range become U+FFFD, and malformed ones stay as written. A name
           // without ';' decodes before a space or the end ("&amp", "&copy "), but "&copy=" and
           // "&euro" are kept literally.
           Case{R"(<input id="double">)", "id", "double"},
           Case{R"(<input id='single "quoted"'>)", "id", "single \"quoted\""},
           Case{R"(<input id=bare>)", "id", "bare"},
           Case{R"(<input id = spaced >)", "id", "spaced"},
           Case{R"(<INPUT ID="Upper" Value=MixedCase>)", "id", "Upper"},
           Case{R"(<INPUT ID="Upper" Value=MixedCase>)", "value", "MixedCase"},
           Case{R"(<input checked id=x>)", "checked", ""},
           Case{R"(<input id=first id=second>)", "id", "first"},
           Case{R"(<input need="a;b" separ=";"/>)", "separ", ";"},
           Case{R"(<input value=x/>)", "value", "x/"},
           Case{R"(<input value="a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39;">)", "value",
                "a & b <c> \"d\" 'e'"},
           Case{R"(<input value="&nbsp;&#1071;&#x44F;&#X41;&#65">)", "value", "\u00A0\u042F\u044F" "AA"},
           Case{R"(<input value="&copy; & &amp &#; &#xZ; &#0; &#99999999999;">)", "value",
                "© & & &#; &#xZ; \uFFFD \uFFFD"},
           Case{R"(<input value="&laquo;&mdash;&raquo; &hellip; &#150;">)", "value", "«—» … –"},
           Case{R"(<a><input value=?a=1&copy=2&amp;b=&euro>)", "value", "?a=1&copy=2&b=&euro"},
       }) {
    // Element 0 is the first form element; the "<a>" of the last case makes none.
    EXPECT_EQ(AttributeOf(ScanHtmlForms(c.html), 0, c.name), c.value) << c.html;
  }
}

TEST(HtmlFormScanner, PassesOverCommentsScriptsAndStyles) {
  const std::string skipped =
      "<!-- <input id=comment> --><SCRIPT>document.write('<input id=script>'); if (a<b) f();</script >"
      "<style>input { color: red }</style><p title=\"<input id=attribute>\">";
  const THtmlFormScan scan = ScanHtmlForms(skipped + "<input id=real>");
  ASSERT_EQ(scan.Elements.size(), 1u);
  EXPECT_EQ(AttributeOf(scan, 0, "id"), "real");
  // Everything passed over is copied into Html unchanged: the comment, the script with its
  // "</script >" closing and the style.
  EXPECT_EQ(scan.Html, skipped + "<img src=\"kvform:0\">");
}

TEST(HtmlFormScanner, ReadsTheOptionsOfAList) {
  const THtmlFormScan scan = ScanHtmlForms(
      "<Select name=s size=3>ignored<option>One<OPTION value=2 SELECTED>Two</option><!-- <option>no -->"
      "<optgroup label=g><option>\n  Three &amp;\n four  </option></optgroup>"
      "<option value=\"\">Empty</select>after");
  // The text before the first option, the comment and the optgroup tag add nothing. The whole list
  // through </select> becomes one element and one placeholder.
  ASSERT_EQ(scan.Elements.size(), 1u);
  const THtmlFormElement& list = scan.Elements[0];
  EXPECT_EQ(list.Tag, "select");
  EXPECT_EQ(AttributeOf(scan, 0, "size"), "3");
  struct Expected { const char* text; const char* value; bool selected; };
  // An option's text is trimmed with inner whitespace collapsed, and its value falls back to that
  // text. An explicit empty value stays empty.
  const Expected expected[] = {{"One", "One", false}, {"Two", "2", true}, {"Three & four", "Three & four", false},
                               {"Empty", "", false}};
  ASSERT_EQ(list.Options.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(list.Options[i].Text, expected[i].text) << i;
    EXPECT_EQ(list.Options[i].Value, expected[i].value) << i;
    EXPECT_EQ(list.Options[i].Selected, expected[i].selected) << i;
  }
  EXPECT_EQ(scan.Html, "<img src=\"kvform:0\">after");
}

TEST(HtmlFormScanner, DecodesEveryReferenceInOptionsAndTextAreas) {
  const THtmlFormScan scan = ScanHtmlForms(
      "<select><option value=\"&laquo;a&raquo;\">&laquo;Вода&raquo; &mdash; H&#8322;O&nbsp;&amp</select>"
      "<textarea>&ndash;&#x2014;&trade; &copy2004 &unknown;</textarea>");
  ASSERT_EQ(scan.Elements.size(), 2u);
  // References decode in option text and values alike; "&amp" at the end decodes without its ';'.
  EXPECT_EQ(scan.Elements[0].Options[0].Text, "«Вода» — H₂O\u00A0&");
  EXPECT_EQ(scan.Elements[0].Options[0].Value, "«a»");
  // "&copy2004" decodes before the digits, while "&unknown;" stays as written.
  EXPECT_EQ(scan.Elements[1].Content, "–—™ ©2004 &unknown;");
}

TEST(HtmlFormScanner, TakesATextAreasContentAsWritten) {
  const THtmlFormScan scan =
      ScanHtmlForms("<textarea rows=3>\r\nline &lt;b&gt;\r\n<input id=inside>\r<!-- kept --></TEXTAREA>after");
  ASSERT_EQ(scan.Elements.size(), 1u);
  // The line break right after the opening tag is dropped, and "\r\n" and a lone "\r" both become
  // "\n". The inner input and comment remain text, and the closing tag matches in any case.
  EXPECT_EQ(scan.Elements[0].Content, "line <b>\n<input id=inside>\n<!-- kept -->");
  EXPECT_EQ(scan.Html, "<img src=\"kvform:0\">after");
}

TEST(HtmlFormScanner, NumbersPlaceholdersInOrderAndListsHiddenInputsWithout) {
  const THtmlFormScan scan = ScanHtmlForms(
      "<<input type=HIDDEN name=h value=1>b><input id=x>c<select><option>o</select>d<textarea></textarea>e");
  // The hidden input gets no placeholder, only an empty comment. Placeholders are numbered by
  // index in Elements, so the first visible one is kvform:1.
  EXPECT_EQ(scan.Html, "<<!---->b><img src=\"kvform:1\">c<img src=\"kvform:2\">d<img src=\"kvform:3\">e");
  ASSERT_EQ(scan.Elements.size(), 4u);
  EXPECT_FALSE(scan.Elements[0].HasPlaceholder);
  EXPECT_EQ(AttributeOf(scan, 0, "value"), "1");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(scan.Elements[i].HasPlaceholder) << i;
  EXPECT_EQ(scan.Elements[2].Tag, "select");
  EXPECT_EQ(scan.Elements[3].Tag, "textarea");
}

TEST(HtmlFormScanner, LeavesWhatItCannotParseAsText) {
  struct Case { const char* html; const char* page; std::size_t elements; };
  for (const Case& c : {
           // A stray '<' or an unknown tag stays text. An unclosed quote, comment or script leaves
           // everything after it untouched. An unclosed textarea is an empty element, and scanning
           // goes on after it. A select ends where a tag it cannot read begins.
           Case{"x < y <input id=a>", "x < y <img src=\"kvform:0\">", 1},
           Case{"<<input id=a>", "<<img src=\"kvform:0\">", 1},
           Case{"a<inputs>b</ input>", "a<inputs>b</ input>", 0},
           Case{"<input id=a", "<input id=a", 0},
           Case{"<input id=\"a><input id=b>", "<input id=\"a><input id=b>", 0},
           Case{"<p title='x><input id=a>", "<p title='x><input id=a>", 0},
           Case{"<!-- <input id=a>", "<!-- <input id=a>", 0},
           Case{"<script><input id=a>", "<script><input id=a>", 0},
           Case{"<textarea>abc<input id=a>", "<img src=\"kvform:0\">abc<img src=\"kvform:1\">", 2},
           Case{"<textarea>abc</textarea", "<img src=\"kvform:0\">", 1},
           Case{"<select><option>a<input id=b>", "<img src=\"kvform:0\"><img src=\"kvform:1\">", 2},
           Case{"<select><option>a<b title='x", "<img src=\"kvform:0\"><b title='x", 1},
           Case{"<select><option>a < b</select>", "<img src=\"kvform:0\">", 1},
           Case{"<", "<", 0},
           Case{"", "", 0},
       }) {
    const THtmlFormScan scan = ScanHtmlForms(c.html);
    EXPECT_EQ(scan.Html, c.page) << c.html;
    EXPECT_EQ(scan.Elements.size(), c.elements) << c.html;
  }
  // A '<' followed by a space inside option text is kept as text.
  EXPECT_EQ(ScanHtmlForms("<select><option>a < b</select>").Elements[0].Options[0].Text, "a < b");
}

// A label's text is marked by anchors around it; the label chooses the element
// its "for" names, or the first visible one inside it.
TEST(HtmlFormScanner, LabelsChooseTheirControl) {
  struct Case { const char* html; std::vector<int> controls; };
  for (const Case& c : {
           Case{"<label for=b>B</label><input id=a><input id=b>", {1}},
           Case{"<input id=x><input id=x><label for=x>X</label>", {0}},
           Case{"<label>Yes <input type=checkbox></label>", {0}},
           Case{"<label><input type=hidden id=h> <input id=v></label>", {1}},
           Case{"<label for=missing>M <input id=inside></label>", {-1}},
           Case{"<label>no control</label>", {-1}},
           Case{"<label>one <label>two <input></label>", {-1, 0}},
           Case{"<label>never closed <input>", {0}},
           Case{"</label>text", {}},
       }) {
    // LabelControls holds one entry per opening label, in order: the index in Elements of the
    // chosen control, or -1. A "for" naming no id gives -1 even when a control sits inside the
    // label. Of nested labels, only the inner one takes the input. A stray </label> adds no entry.
    EXPECT_EQ(ScanHtmlForms(c.html).LabelControls, c.controls) << c.html;
  }
  EXPECT_EQ(ScanHtmlForms("<</label>textarea>").Html, "<</label>textarea>");
  // Each label tag becomes an empty named anchor, numbered per label, and the label's text stays
  // between the two anchors.
  EXPECT_EQ(ScanHtmlForms("a <LABEL for=q>Q</LABEL> b").Html,
            "a <a name=\"kvlabel:0\"></a>Q<a name=\"kvlabelend:0\"></a> b");
}

}  // namespace kv
