// The folders of src/ are layers: a file includes headers of its own folder
// and of the folders below it, never of one above. A folder that is not in
// the table fails too, so that a new one is given its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// From the bottom up.
const std::map<std::string, int> kLayers = {
    {"util", 0},     {"pack", 1},     {"command", 2},     {"platform", 3}, {"form", 4}, {"controls", 5},
    {"flash", 6},    {"viewers", 7},  {"interpreter", 8}, {"print", 9}, {"tutor", 10}, {"search", 11}, {"check", 12},
    {"app", 13},
};

TEST(Layers, EveryFolderIncludesOnlyFoldersBelowIt) {
  const fs::path source = KV_SOURCE_DIR;
  const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/)re");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string folder = fs::relative(entry.path(), source).begin()->string();
    const auto own = kLayers.find(folder);
    ASSERT_NE(own, kLayers.end()) << "src/" << folder << " has no place in the table of layers";
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const auto used = kLayers.find(match[1].str());
      ASSERT_NE(used, kLayers.end()) << entry.path() << ":" << number << " includes an unknown folder";
      EXPECT_LE(used->second, own->second)
          << fs::relative(entry.path(), source) << ":" << number << " includes " << match[1] << ", a layer above "
          << folder;
    }
  }
  EXPECT_GT(files, 0);
}

// Which engine draws the pages is the viewers' business: the rest of the
// player works through the view and its form model.
TEST(Layers, OnlyTheViewersKnowThePageEngine) {
  const fs::path source = KV_SOURCE_DIR;
  const std::regex engine(
      R"re(^\s*#\s*include\s*[<"](QTextBrowser|QTextDocument|QTextEdit|QTextCursor|viewers/TextBrowserEngine\.h|viewers/FormWidgets\.h)[>"])re");
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), source);
    if (relative.begin()->string() == "viewers") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      EXPECT_FALSE(std::regex_search(line, engine)) << relative << ":" << number << " reaches into the page engine";
  }
}

}  // namespace
