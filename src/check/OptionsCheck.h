// options.txt: its keys and values as the player reads them, and the files
// and folders it names that the rest of the textbook's checks start from.
#pragma once

#include <string>

#include "tutor/Options.h"
#include "tutor/uKeepData.h"

namespace kv {

class TCheckReport;
class TCourseFiles;

inline constexpr const char* kOptionsFile = "options.txt";

struct TCheckedOptions {
  bool Found = false;  // the course has options.txt
  TKeepData Keys{{}};
  TOptions Options;
};

TCheckedOptions CheckOptions(const TCourseFiles& files, TCheckReport& report);

}  // namespace kv
