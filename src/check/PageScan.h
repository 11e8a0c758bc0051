// What a page of the course refers to, found with the player's HTML
// tokenizer: the anchors it defines and the links, pictures and style
// sheets it names, each with its line.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class TReferenceKind { Link, Picture, StyleSheet };

struct TPageReference {
  TReferenceKind Kind = TReferenceKind::Link;
  std::string Target;  // as the page writes it, entities decoded
  int Line = 0;
};

struct TPageScan {
  std::set<std::string> Anchors;  // <a name> and id attributes
  std::vector<TPageReference> References;
};

TPageScan ScanPage(std::string_view html);

}  // namespace kv
