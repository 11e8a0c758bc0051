// Course XML read with pugixml. Course files are Windows-1251 unless they
// declare UTF-8; either way the parser sees UTF-8, so that the characters of
// references (&#171;) and the bytes of the file come out in one encoding, and
// every text taken from the document goes back to course text here.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace kv {

// Parses a course XML file into `document` and returns its top element
// `rootName`; a null node, with `error` saying why (course text: what is
// wrong and on which line), for broken XML or a file without that element.
pugi::xml_node LoadCourseXml(const std::string& bytes, pugi::xml_document& document, const char* rootName,
                             std::string& error);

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
