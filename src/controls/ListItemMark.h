// How a line of a list box's item file parts its caption from its argument
// (the command text the box fires for it): kept apart from the box so that
// the course checker reads the lines as the box does.
#pragma once

#include <string>

namespace kv {

// Between a list entry's caption and its argument, in course files and in the box's own records.
inline const std::string kListArgumentMark = "#;#";

}  // namespace kv
