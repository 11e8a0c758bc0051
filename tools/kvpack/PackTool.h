// kvpack's command line: the subcommands, their help, and the course check
// that may come before a pack is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PackCommands.h"
#include "check/CheckReport.h"

namespace kv {

// Checks the course in a folder (CheckCourse, unless a test gives another).
using TCourseChecker = std::function<TCheckReport(const std::string& folder)>;

// Runs kvpack with `args` (the words after the program's name): help on
// `Out` with status 0; a usage error as the usage on `Err` with status 2;
// otherwise the subcommand's status.
int RunPackTool(const std::vector<std::string>& args, TPackStreams io, const TCourseChecker& check = {});

}  // namespace kv
