/*
 * Loads course XML through pugixml and hands its texts back as Windows-1251. LoadCourseXml first
 * turns the file into UTF-8 unless it already declares UTF-8 or starts with the byte-order mark.
 * When asked, it indexes the line breaks of that same UTF-8 text in TXmlLines, then parses it. A
 * parse failure is reported with a line counted from the parser's offset. AttributeText,
 * ElementText and InnerText each convert what they take from the document back with Utf8ToCp1251,
 * so callers only see course text.
 */
#include "XmlText.h"

#include <algorithm>
#include <sstream>

#include "util/Cp1251.h"

namespace kv {
namespace {

// A file that names UTF-8 in its XML declaration or starts with UTF-8's byte-order mark.
bool IsUtf8File(const std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  // Only the first 200 bytes are searched; LowerCase lowers ASCII letters too, so "UTF-8" and
  // "Utf8" match as well.
  const std::string head = LowerCase(bytes.substr(0, std::min<std::size_t>(bytes.size(), 200)));
  const std::size_t declaration = head.find("<?xml");
  if (declaration == std::string::npos) return false;
  const std::size_t end = head.find("?>", declaration);
  // The search stops at the first "?>", so a mention of utf-8 later in the document does not
  // count; with no "?>" in the head, the rest of the head is searched.
  const std::string text = head.substr(declaration, end == std::string::npos ? std::string::npos : end - declaration);
  return text.find("utf-8") != std::string::npos || text.find("utf8") != std::string::npos;
}

// The text the parser reads: the file in UTF-8.
std::string AsParsed(const std::string& bytes) { return IsUtf8File(bytes) ? bytes : Cp1251ToUtf8(bytes); }

const char* StatusText(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_out_of_memory: return "не хватило памяти";
    case pugi::status_unrecognized_tag: return "непонятный тег";
    case pugi::status_bad_pi: return "ошибка в объявлении <?...?>";
    case pugi::status_bad_comment: return "ошибка в комментарии";
    case pugi::status_bad_cdata: return "ошибка в разделе CDATA";
    case pugi::status_bad_doctype: return "ошибка в объявлении DOCTYPE";
    case pugi::status_bad_pcdata: return "ошибка в тексте";
    case pugi::status_bad_start_element: return "ошибка в открывающем теге";
    case pugi::status_bad_attribute: return "ошибка в атрибуте";
    case pugi::status_bad_end_element: return "ошибка в закрывающем теге";
    case pugi::status_end_element_mismatch: return "закрывающий тег не тот, что ждали, или тег не закрыт";
    case pugi::status_no_document_element: return "в файле нет ни одного элемента";
    default: return "файл не прочитан";
  }
}

// Where the parser stopped, as the author counts lines (line breaks survive the conversion to UTF-8).
std::string ParseError(const pugi::xml_parse_result& result, const std::string& parsed) {
  const std::string reason = Utf8ToCp1251(StatusText(result.status));
  // This status gets its message without a line, the same case for which LoadCourseXml leaves
  // FaultLine alone.
  if (result.status == pugi::status_no_document_element) return reason;
  const auto offset = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
      result.offset, 0, static_cast<std::ptrdiff_t>(parsed.size())));
  const auto line = std::count(parsed.begin(), parsed.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1;
  return Utf8ToCp1251("строка ") + std::to_string(line) + ": " + reason;
}

}  // namespace

void TXmlLines::Index(std::string_view parsed) {
  FBreaks.clear();
  for (std::size_t at = parsed.find('\n'); at != std::string_view::npos; at = parsed.find('\n', at + 1))
    FBreaks.push_back(at);
}

int TXmlLines::LineAt(std::ptrdiff_t offset) const {
  // A negative offset means the parser kept no place for the node, so the line is 0.
  if (offset < 0) return 0;
  const auto before = std::lower_bound(FBreaks.begin(), FBreaks.end(), static_cast<std::size_t>(offset));
  return static_cast<int>(before - FBreaks.begin()) + 1;
}

int TXmlLines::Line(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }

pugi::xml_node LoadCourseXml(const std::string& bytes, pugi::xml_document& document, const char* rootName,
                             std::string& error, TXmlLines* lines) {
  const std::string utf8 = AsParsed(bytes);
  // The converted text is indexed before parsing, so the breaks are counted in the same bytes
  // whose offsets pugixml reports.
  if (lines) lines->Index(utf8);
  const pugi::xml_parse_result result =
      document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    // FaultLine uses the same counting as the message; for a file with no element at all it is not
    // touched.
    if (lines && result.status != pugi::status_no_document_element) lines->FaultLine = lines->LineAt(result.offset);
    error = ParseError(result, utf8);
    return {};
  }
  // Only a top-level element with exactly this name counts.
  const pugi::xml_node root = document.child(rootName);
  if (!root) error = Utf8ToCp1251("нет элемента ") + rootName;
  return root;
}

std::string AttributeText(const pugi::xml_node& node, const char* name) {
  return Utf8ToCp1251(node.attribute(name).value());
}

std::string ElementText(const pugi::xml_node& node) { return Utf8ToCp1251(node.text().get()); }

std::string InnerText(const pugi::xml_node& node) {
  std::string text;
  // Text and CDATA runs are appended as pugixml decoded them. Nested elements are written out raw,
  // with no indentation added, so markup such as <b> reaches the caller as written. Any other node
  // type is skipped.
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      std::ostringstream out;
      child.print(out, "", pugi::format_raw, pugi::encoding_utf8);
      text += out.str();
    }
  }
  // A single conversion at the end, after all the pieces are joined in UTF-8.
  return Utf8ToCp1251(text);
}

}  // namespace kv
