/*
 * Parses kvpack's command line and dispatches to the pack commands. The first word picks a
 * subcommand from kSubcommandUsage. Any --help or -h after it prints that subcommand's usage
 * instead of running it, and a wrong word count prints the usage on the error stream with status
 * 2. Create has its own parser for repeatable --scramble globs and an optional course check, which
 * may stop packing before PackCreate runs.
 */
#include "PackTool.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "check/CourseCheck.h"

namespace kv {
namespace {

constexpr const char* kCreateUsage =
    "usage: kvpack create PACK DIR [--scramble GLOB]... [--check [--force]]\n"
    "  Packs every file under DIR into PACK. Member names are the paths relative to\n"
    "  DIR, lower-cased, with \\ between folders, in Windows-1251.\n"
    "  --scramble GLOB  stores scrambled the members whose name, written with /, matches\n"
    "                   GLOB (\"*.htm\" in every folder, \"content/*\" in one); repeatable\n"
    "  --check          checks the course in DIR first, as kvcheck does, and prints what it\n"
    "                   finds; a course with errors is not packed\n"
    "  --force          with --check: packs a course with errors all the same\n"
    "exit status: 0 packed, 1 the pack could not be made, 2 a usage error or (with --check)\n"
    "  errors in the course\n";
constexpr const char* kListUsage =
    "usage: kvpack list PACK\n"
    "  Prints every directory entry of PACK, one a line: name, size, offset and the\n"
    "  scrambled flag, separated by tabs.\n";
constexpr const char* kCatUsage =
    "usage: kvpack cat PACK NAME\n"
    "  Writes the bytes the player reads for NAME to standard output: the member of\n"
    "  that name, else the file of that name beside PACK.\n";
constexpr const char* kExtractUsage =
    "usage: kvpack extract PACK DIR\n"
    "  Writes every member of PACK, unscrambled, under DIR (made when missing).\n";
constexpr const char* kVerifyUsage =
    "usage: kvpack verify PACK\n"
    "  Checks the directory of PACK; exit status 0 only for a sound pack.\n";
constexpr const char* kUsage =
    "usage:\n"
    "  kvpack create PACK DIR [--scramble GLOB]... [--check [--force]]\n"
    "  kvpack list PACK\n"
    "  kvpack cat PACK NAME\n"
    "  kvpack extract PACK DIR\n"
    "  kvpack verify PACK\n"
    "  kvpack [SUBCOMMAND] --help\n"
    "Makes and reads course packs (interface.dat); kvpack SUBCOMMAND --help tells more.\n";

// The same map both recognises subcommand names and supplies each one's help text.
const std::map<std::string, const char*> kSubcommandUsage = {
    {"create", kCreateUsage}, {"list", kListUsage}, {"cat", kCatUsage},
    {"extract", kExtractUsage}, {"verify", kVerifyUsage}};

// Status 2 separates usage errors from a command's own failure, which gives 1.
int UsageError(TPackStreams io, const char* usage) {
  io.Err << usage;
  return 2;
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

int Create(const std::vector<std::string>& args, TPackStreams io, const TCourseChecker& check) {
  std::vector<std::string> places;
  std::vector<std::string> globs;
  bool checked = false;
  bool force = false;
  // The loop starts at 1 to skip "create". Options and the two places may interleave, and
  // --scramble takes the next word as its glob even if that word starts with "--".
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--scramble") {
      if (i + 1 >= args.size()) return UsageError(io, kCreateUsage);
      globs.push_back(args[++i]);
    } else if (args[i] == "--check") {
      checked = true;
    } else if (args[i] == "--force") {
      force = true;
    } else if (args[i].starts_with("--")) {
      return UsageError(io, kCreateUsage);
    } else {
      places.push_back(args[i]);
    }
  }
  // --force alone would promise a check that never runs.
  if (places.size() != 2 || (force && !checked)) return UsageError(io, kCreateUsage);
  // The two places are taken by position: PACK first, then DIR.
  const std::string& pack = places[0];
  const std::string& folder = places[1];
  if (checked) {
    // An empty checker falls back to CheckCourse, so a test can pass in its own.
    const TCheckReport report = check ? check(folder) : CheckCourse(folder);
    // The report is printed on the error stream whether it found errors or not.
    io.Err << report.AsText();
    if (report.HasErrors() && !force) {
      io.Err << "kvpack: the course in " << folder
             << " has errors; nothing was packed (--force packs it all the same)\n";
      // Course errors give 2, like a usage error, and are kept apart from 1, which PackCreate
      // returns for a pack that could not be made.
      return 2;
    }
  }
  return PackCreate(pack, folder, globs, io);
}

}  // namespace

int RunPackTool(const std::vector<std::string>& args, TPackStreams io, const TCourseChecker& check) {
  if (args.empty()) return UsageError(io, kUsage);
  const std::string& command = args[0];
  if (IsHelp(command)) {
    io.Out << kUsage;
    return 0;
  }
  const auto usage = kSubcommandUsage.find(command);
  if (usage == kSubcommandUsage.end()) return UsageError(io, kUsage);
  // Help anywhere after the subcommand comes before the word count is checked. For example,
  // "kvpack cat --help" prints cat's usage and returns 0 even though no PACK was given.
  if (std::any_of(args.begin() + 1, args.end(), IsHelp)) {
    io.Out << usage->second;
    return 0;
  }
  if (command == "create") return Create(args, io, check);
  // Each subcommand other than create needs an exact word count, its own name included. For
  // example, "list a b" falls through to list's usage error.
  if (command == "list" && args.size() == 2) return PackList(args[1], io);
  if (command == "cat" && args.size() == 3) return PackCat(args[1], args[2], io);
  if (command == "extract" && args.size() == 3) return PackExtract(args[1], args[2], io);
  if (command == "verify" && args.size() == 2) return PackVerify(args[1], io);
  return UsageError(io, usage->second);
}

}  // namespace kv
