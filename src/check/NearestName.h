// "Did you mean": the known name an author most likely meant by a name that
// is not known, for names of types, keys and commands.
#pragma once

#include <string>
#include <vector>

namespace kv {

// The name of `known` nearest to `written` (letter case ignored) when it
// differs by at most two letters typed wrong, left out or added, and by
// fewer than half its letters; empty when none is that near.
std::string NearestName(const std::string& written, const std::vector<std::string>& known);

}  // namespace kv
