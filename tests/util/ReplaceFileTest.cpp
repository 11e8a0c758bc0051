/*
 * Tests ReplaceFile, which writes new bytes at a path and returns 0 or an errno value.
 * SetFileCalls swaps in test versions of the write, flush and close steps, so each step can be
 * made to fail. After any failure the old contents must stay and no extra file may be left in the
 * folder. A folder at the name gives EISDIR, and a symbolic link at the name, even a dangling one,
 * is replaced by a plain file while its target is left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

#include "TestSupport.h"
#include "util/ReplaceFile.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Sorted so the comparison does not depend on directory order.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Installs failing calls for one scope.
class TFailingCalls {
 public:
  // Keeps the calls that SetFileCalls hands back and restores them at scope end, so later cases
  // and tests run with them again.
  explicit TFailingCalls(TFileCalls calls) : FOld(SetFileCalls(std::move(calls))) {}
  ~TFailingCalls() { SetFileCalls(std::move(FOld)); }

 private:
  TFileCalls FOld;
};

long Fail(int error) {
  errno = error;
  return -1;
}

TEST(ReplaceFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBeside) {
  test::TTempCourse folder;
  const std::string file = folder.Write("Journal.htm", "old journal");
  struct TCase {
    const char* Name;
    TFileCalls Calls;
    int Error;
  };
  // A full disk takes part of the bytes and then refuses.
  bool half = false;
  // A write that returns 0 must be reported as ENOSPC; the close case really closes the descriptor
  // before reporting EDQUOT.
  const TCase cases[] = {
      {"first write", {[](int, const void*, std::size_t) { return Fail(ENOSPC); }, {}, {}}, ENOSPC},
      {"later write",
       {[&half](int fd, const void* data, std::size_t size) {
          // Calls alternate: one writes half of what it is asked, the next fails, like a disk that
          // fills partway.
          half = !half;
          return half ? ::write(fd, data, size / 2) : Fail(ENOSPC);
        },
        {},
        {}},
       ENOSPC},
      {"write of nothing", {[](int, const void*, std::size_t) { return 0L; }, {}, {}}, ENOSPC},
      {"flush", {{}, [](int) { return static_cast<int>(Fail(EIO)); }, {}}, EIO},
      {"close", {{}, {}, [](int fd) { return ::close(fd) == 0 ? static_cast<int>(Fail(EDQUOT)) : -1; }}, EDQUOT},
  };
  for (const TCase& c : cases) {
    TFailingCalls calls(c.Calls);
    // The new text is longer than the old, so any bytes written over the old file would show in
    // the next check.
    EXPECT_EQ(ReplaceFile(file, "a new journal, longer than the old one"), c.Error) << c.Name;
    EXPECT_EQ(test::ReadFile(file), "old journal") << c.Name;
    // Only Journal.htm may remain, so nothing written beside it survives the failure.
    EXPECT_EQ(FolderEntries(folder.Native()), std::vector<std::string>{"Journal.htm"}) << c.Name;
  }
  // A folder standing at the name: the rename fails, nothing is left beside it.
  fs::create_directory(folder.Native() + "Folder.htm");
  EXPECT_EQ(ReplaceFile(folder.Native() + "Folder.htm", "x"), EISDIR);
  EXPECT_EQ(FolderEntries(folder.Native()), (std::vector<std::string>{"Folder.htm", "Journal.htm"}));
  // The failing calls went out of scope with the loop, so this replace succeeds.
  EXPECT_EQ(ReplaceFile(file, "new"), 0);
  EXPECT_EQ(test::ReadFile(file), "new");
  EXPECT_EQ(FileErrorText(ENOSPC), test::W("на диске нет места"));
}

TEST(ReplaceFile, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
  test::TTempCourse folder;
  const std::string elsewhere = folder.Write("elsewhere.txt", "not the journal's");
  const std::string link = folder.Native() + "Journal.htm";
  const std::string dangling = folder.Native() + "Dangling.htm";
  fs::create_symlink(elsewhere, link);
  fs::create_symlink(folder.Native() + "created.txt", dangling);
  for (const std::string& name : {link, dangling}) {
    EXPECT_EQ(ReplaceFile(name, "journal"), 0) << name;
    EXPECT_FALSE(fs::is_symlink(name)) << name;
    EXPECT_EQ(test::ReadFile(name), "journal") << name;
  }
  EXPECT_EQ(test::ReadFile(elsewhere), "not the journal's");
  // The dangling link's target was never created: the link was replaced, not followed.
  EXPECT_FALSE(fs::exists(folder.Native() + "created.txt"));
}

}  // namespace
}  // namespace kv
