// A file that one of the course's files names: the player reads it when a
// pupil gets there, so a missing one is found here instead.
#pragma once

#include <string>

namespace kv {

class TCheckReport;
class TCourseFiles;

// True when the player would find `named`; else an error at `file`:`line`
// saying so, with the name the author may have meant.
bool RequireFile(const TCourseFiles& files, TCheckReport& report, const std::string& file, int line,
                 const std::string& named);

}  // namespace kv
