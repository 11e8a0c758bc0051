// kvcheck: checks a course the way the player would read it and prints what
// would go wrong, as compilers print their findings.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "check/CourseCheck.h"
#include "check/ExamSelfTest.h"

namespace {

constexpr const char* kUsage =
    "usage: kvcheck [--json] [--strict] COURSE_DIR\n"
    "       kvcheck --exam-selftest [--seeds N] [--json] COURSE_DIR\n"
    "  Reads every file of the course in COURSE_DIR as the player would and\n"
    "  prints each fault as FILE:LINE: error|warning: TEXT.\n"
    "  --json           print the findings as JSON instead\n"
    "  --strict         exit with 1 when there are warnings and no errors\n"
    "  --exam-selftest  instead, draws the exam N times (seeds 1 to N) as the player does,\n"
    "                   answers it all right and then all wrong, checks it as the player does,\n"
    "                   and prints each question that keeps a right exam from the mark 5, or\n"
    "                   a wrong one from 2, or whose report does not colour its answer\n"
    "  --seeds N        how many exams the self-test draws (default 20)\n"
    "exit status: 0 nothing wrong, 1 warnings only (with --strict), 2 errors or a usage error\n";

// A count of seeds: a whole number from 1 to a bound that keeps a run short.
bool ParseSeeds(const std::string& text, int& seeds) {
  // The bound keeps a self-test run short. Zero, negatives and numbers beyond int are all refused.
  constexpr int kMaxSeeds = 10000;
  // from_chars stops at the first non-digit, so "5x" leaves end short of the text and is refused
  // even though seeds was already set to 5; main then returns Usage, so that value is never used.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seeds);
  return error == std::errc() && end == text.data() + text.size() && seeds >= 1 && seeds <= kMaxSeeds;
}

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // argv[0], the program's own name, is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool json = false;
  bool strict = false;
  bool examSelfTest = false;
  bool seedsGiven = false;
  int seeds = kv::kDefaultExamSeeds;
  std::string folder;
  // Options and the folder may come in any order. A second folder, or any unknown word starting
  // with '-' (a lone "-" included), is a usage error with status 2.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--json") json = true;
    else if (arg == "--strict") strict = true;
    else if (arg == "--exam-selftest") examSelfTest = true;
    else if (arg == "--seeds") {
      // The ++i consumes the count so that it is not taken as the folder. A missing or invalid
      // count ends with the usage text.
      if (i + 1 >= args.size() || !ParseSeeds(args[++i], seeds)) return Usage();
      seedsGiven = true;
    } else if (!arg.empty() && arg[0] == '-') return Usage();
    else if (folder.empty()) folder = arg;
    else return Usage();
  }
  // A folder is required. --seeds is refused unless --exam-selftest is given, since only the
  // self-test draws exams.
  if (folder.empty() || (seedsGiven && !examSelfTest)) return Usage();
  const kv::TCheckReport report = examSelfTest ? kv::ExamSelfTest(folder, seeds) : kv::CheckCourse(folder);
  std::cout << (json ? report.AsJson() : report.AsText());
  // The success line is printed only with text output, so --json output stays a single JSON
  // document.
  if (examSelfTest && !json && report.Findings().empty())
    std::cout << "kvcheck: the exam passed its self-test in " << seeds << " drawings\n";
  // The report decides the status, and strict decides whether warnings alone give a failing one.
  return report.ExitStatus(strict);
}
