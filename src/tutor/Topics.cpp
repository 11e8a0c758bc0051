/*
 * Builds the topic list from topic.xml and answers questions about it by index. Parse fills one
 * TTopic for each child of the root element, recording which page elements it has, their
 * attributes and their lines in the source. Every lookup goes through At, which turns an index
 * outside the list into no topic, so Title and PageFile then give an empty string and InSequence
 * gives false. HasPrev and HasNext scan towards the ends of the list for a topic in the sequence.
 */
#include "Topics.h"

#include <algorithm>
#include <pugixml.hpp>

#include "XmlText.h"

namespace kv {

bool TTopics::Parse(const std::string& bytes, std::string& error) {
  // Cleared first, so a failed parse leaves an empty list.
  FTopics.clear();
  pugi::xml_document document;
  TXmlLines lines;
  const pugi::xml_node root = LoadCourseXml(bytes, document, "root", error, &lines);
  if (!root) return false;
  // Each child of the root becomes a topic, whatever its element name.
  for (const pugi::xml_node node : root.children()) {
    TTopic topic;
    topic.Line = lines.Line(node);
    topic.Format = AttributeText(node, "format");
    topic.Name = ElementText(node.child("name"));
    topic.HporaName = ElementText(node.child("hpora_name"));
    const pugi::xml_node html = node.child("html");
    topic.HasInfo = static_cast<bool>(html);
    topic.InfoFile = AttributeText(html, "file");
    // 0 marks a topic without an "html" element.
    topic.InfoLine = html ? lines.Line(html) : 0;
    const pugi::xml_node hpora = node.child("hpora");
    topic.HasHpora = static_cast<bool>(hpora);
    // The summary's page comes from the attribute "html"; its "file" attribute is the print file.
    topic.HporaFile = AttributeText(hpora, "html");
    topic.HporaLine = hpora ? lines.Line(hpora) : 0;
    topic.HporaPrintFile = AttributeText(hpora, "file");
    topic.HporaPrintCount = AttributeText(hpora, "count");
    FTopics.push_back(std::move(topic));
  }
  return true;
}

const TTopic* TTopics::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &FTopics[static_cast<std::size_t>(index)];
}

const std::string& TTopics::Title(int index, TPageKind kind) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  const TTopic* topic = At(index);
  if (!topic) return kNone;
  return kind == TPageKind::Info ? topic->Name : topic->HporaName;
}

bool TTopics::InSequence(int index, TPageKind kind) const {
  const TTopic* topic = At(index);
  return topic && (kind == TPageKind::Info ? topic->HasInfo : topic->HasHpora);
}

// A topic number comes from a command as any 32-bit integer: the neighbours
// are counted in a wider type, so that INT_MAX + 1 and INT_MIN - 1 exist.
bool TTopics::HasPrev(int index, TPageKind kind) const {
  // With 3 topics and index 5 the scan starts at 2; with index INT_MIN it starts below 0 and finds
  // nothing.
  for (long long i = std::min<long long>(index, Count()) - 1; i >= 0; --i)
    if (InSequence(static_cast<int>(i), kind)) return true;
  return false;
}

bool TTopics::HasNext(int index, TPageKind kind) const {
  // Index INT_MAX starts at INT_MAX + 1 without overflow and finds nothing; index -7 starts at 0.
  for (long long i = std::max<long long>(index + 1LL, 0); i < Count(); ++i)
    if (InSequence(static_cast<int>(i), kind)) return true;
  return false;
}

const std::string& TTopics::PageFile(int index, TPageKind kind) const {
  static const std::string kNone;
  const TTopic* topic = At(index);
  if (!topic) return kNone;
  return kind == TPageKind::Info ? topic->InfoFile : topic->HporaFile;
}

}  // namespace kv
