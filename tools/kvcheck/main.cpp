// kvcheck: checks a course the way the player would read it and prints what
// would go wrong, as compilers print their findings.
#include <iostream>
#include <string>
#include <vector>

#include "check/CourseCheck.h"

namespace {

constexpr const char* kUsage =
    "usage: kvcheck [--json] [--strict] COURSE_DIR\n"
    "  Reads every file of the course in COURSE_DIR as the player would and\n"
    "  prints each fault as FILE:LINE: error|warning: TEXT.\n"
    "  --json    print the findings as JSON instead\n"
    "  --strict  exit with 1 when there are warnings and no errors\n"
    "exit status: 0 nothing wrong, 1 warnings only (with --strict), 2 errors or a usage error\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool json = false;
  bool strict = false;
  std::string folder;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--json") json = true;
    else if (arg == "--strict") strict = true;
    else if (!arg.empty() && arg[0] == '-') return Usage();
    else if (folder.empty()) folder = arg;
    else return Usage();
  }
  if (folder.empty()) return Usage();
  const kv::TCheckReport report = kv::CheckCourse(folder);
  std::cout << (json ? report.AsJson() : report.AsText());
  return report.ExitStatus(strict);
}
