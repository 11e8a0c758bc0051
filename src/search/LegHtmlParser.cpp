/*
 * Keeps the parser's content as lines: every change to them clears the held text, and StopParse
 * sets the end position to zero.
 */
#include "LegHtmlParser.h"

namespace kv {

TLegHtmlParser::TLegHtmlParser() { FAttributes.reserve(200); }

void TLegHtmlParser::SetContent(std::vector<std::string> lines) {
  FContent = std::move(lines);
  FText.clear();
}

void TLegHtmlParser::AddLine(std::string line) {
  FContent.push_back(std::move(line));
  FText.clear();
}

void TLegHtmlParser::ClearContent() {
  FContent.clear();
  FText.clear();
}

void TLegHtmlParser::SetText(std::string_view) {}

void TLegHtmlParser::Parse() {}

void TLegHtmlParser::StopParse() { FEnd = 0; }

std::string DecodeLegEntities(std::string_view text) { return std::string(text); }

}  // namespace kv
