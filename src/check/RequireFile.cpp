/*
 * Reports a missing named file as an error at the referring file and line, returning whether it
 * exists.
 */
#include "RequireFile.h"

#include "CheckReport.h"
#include "CourseFiles.h"

namespace kv {

bool RequireFile(const TCourseFiles& files, TCheckReport& report, const std::string& file, int line,
                 const std::string& named) {
  if (files.Exists(named)) return true;
  report.Error(file, line, files.MissingText(named));
  return false;
}

}  // namespace kv
