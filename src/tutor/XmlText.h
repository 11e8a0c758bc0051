// Course XML read with pugixml. Course files are Windows-1251 unless they
// declare UTF-8; either way the parser sees UTF-8, so that the characters of
// references (&#171;) and the bytes of the file come out in one encoding, and
// every text taken from the document goes back to course text here.
#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Where the elements of a parsed course file stand, as its author counts
// lines, so that a fault found in an element can name its line.
class TXmlLines {
 public:
  void Index(std::string_view parsed);
  // The line (from 1) on which `node` starts; 0 when the parser kept no place for it.
  int Line(const pugi::xml_node& node) const;
  int LineAt(std::ptrdiff_t offset) const;
  // Where the parser stopped in a file it could not read; 0 for one it read.
  int FaultLine = 0;

 private:
  std::vector<std::size_t> FBreaks;  // offsets of the '\n's of the parsed text
};

// Parses a course XML file into `document` and returns its top element
// `rootName`; a null node, with `error` saying why (course text: what is
// wrong and on which line), for broken XML or a file without that element.
// `lines`, when given, learns the lines of the file.
pugi::xml_node LoadCourseXml(const std::string& bytes, pugi::xml_document& document, const char* rootName,
                             std::string& error, TXmlLines* lines = nullptr);

// Texts of a document LoadCourseXml read, as course text: a character that
// Windows-1251 lacks becomes '?'.

// The value of an attribute ("" when there is none).
std::string AttributeText(const pugi::xml_node& node, const char* name);

// The first run of character data of an element.
std::string ElementText(const pugi::xml_node& node);

// The character data of an element and, written out as they stand, any
// elements inside it (a question may carry HTML markup).
std::string InnerText(const pugi::xml_node& node);

}  // namespace kv
