/*
 * Turns one page's HTML into a TPageScan by driving TLegHtmlParser with two callbacks that share
 * the `line` variable: OnBlock moves it forward as tokens arrive, and OnTag files each tag's
 * attributes as anchors or as kind-tagged references stamped with the line OnBlock last reported.
 */
#include "PageScan.h"

#include <algorithm>

#include "search/hpReg.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// Counts the lines of the parsed text up to each token, in one pass over the
// text however many tokens there are: tokens come in document order.
class TLineCounter {
 public:
  int LineOf(std::string_view text, const char* token) {
    // `token` must point inside `text`, because its offset is taken as a pointer difference.
    const auto at = static_cast<std::size_t>(token - text.data());
    FLine += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(FDone),
                                         text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    // Offsets must not go backwards between calls, or the counted range would run in reverse.
    FDone = at;
    return FLine;
  }

 private:
  std::size_t FDone = 0;
  int FLine = 1;
};

}  // namespace

TPageScan ScanPage(std::string_view html) {
  TPageScan scan;
  TLegHtmlParser parser;
  TLineCounter counter;
  int line = 1;
  parser.OnBlock = [&](TLegHtmlParser& sender, std::string_view token) {
    line = counter.LineOf(sender.ParsedText(), token.data());
  };
  parser.OnTag = [&](TLegHtmlParser&, std::string_view tagName, const std::vector<std::string>& attributes) {
    const std::string tag = LowerCase(std::string(tagName));
    std::string rel;
    std::string type;
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& attribute : attributes) {
      const std::size_t eq = attribute.find('=');
      const std::string name = LowerCase(attribute.substr(0, eq));
      // An attribute written without "=" (such as "nowrap") gets an empty value.
      std::string value = eq == std::string::npos ? std::string() : attribute.substr(eq + 1);
      // rel and type are gathered before any reference is recorded, because they may come after
      // href or src within the same tag.
      if (name == "rel") rel = LowerCase(value);
      if (name == "type") type = LowerCase(value);
      named.emplace_back(name, std::move(value));
    }
    for (auto& [name, value] : named) {
      // An id counts on any tag, but a name counts only on <a>; the value is kept with its case.
      if (name == "id" || (tag == "a" && name == "name")) scan.Anchors.insert(value);
      if ((tag == "a" || tag == "area") && name == "href")
        scan.References.push_back({TReferenceKind::Link, value, line});
      else if (name == "background" || ((tag == "img" || (tag == "input" && type == "image")) && name == "src"))
        scan.References.push_back({TReferenceKind::Picture, value, line});
      else if (tag == "link" && name == "href" && rel.find("stylesheet") != std::string::npos)
        scan.References.push_back({TReferenceKind::StyleSheet, value, line});
    }
  };
  parser.SetText(html);
  parser.Parse();
  return scan;
}

}  // namespace kv
