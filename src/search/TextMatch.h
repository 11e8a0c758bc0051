// Where a search text was found in a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace kv {

struct TTextMatch {
  std::size_t Start = std::string_view::npos;  // npos: not found
  std::size_t Length = 0;                      // bytes of the text the match covers

  bool Found() const { return Start != std::string_view::npos; }
};

}  // namespace kv
