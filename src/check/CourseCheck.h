// The check of a whole course, as an author runs it before shipping: every
// file the player reads, read as the player reads it, and what would go wrong.
#pragma once

#include <string>

#include "CheckReport.h"

namespace kv {

// Checks the course in `folder` (a native path).
TCheckReport CheckCourse(const std::string& folder);

}  // namespace kv
