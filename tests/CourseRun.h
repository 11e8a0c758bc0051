// A whole course opened as the player opens it, for the tests that run its
// screens: its folder is the program's, its pack is read afresh, and the
// journal and other data the player keeps for the user go to a folder of the
// test's own. The pack is closed again at the end.
#pragma once

#include <QTemporaryDir>
#include <string>

#include "pack/gPack.h"
#include "util/uUtils.h"

namespace kv::test {

class TCourseRun {
 public:
  TCourseRun() = default;
  TCourseRun(const TCourseRun&) = delete;
  TCourseRun& operator=(const TCourseRun&) = delete;
  ~TCourseRun() {
    qunsetenv("XDG_DATA_HOME");
    ClosePack();
  }

  // False when the data folder could not be made.
  bool Open(const std::string& folder) {
    if (!FData.isValid()) return false;
    qputenv("XDG_DATA_HOME", FData.path().toUtf8());
    SetProgramFolder(folder);
    ClosePack();
    return true;
  }

 private:
  QTemporaryDir FData;
};

}  // namespace kv::test
