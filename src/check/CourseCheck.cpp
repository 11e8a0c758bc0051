/*
 * Runs the whole course check into one report: it opens the course files once, reports a pack that
 * failed to open, then checks the descriptions, the textbook and the pages in turn.
 */
#include "CourseCheck.h"

#include "CourseFiles.h"
#include "DescriptionCheck.h"
#include "PageCheck.h"
#include "TextbookCheck.h"

namespace kv {

TCheckReport CheckCourse(const std::string& folder) {
  TCheckReport report;
  const TCourseFiles files(folder);
  if (!files.PackFault().empty()) report.Error("interface.dat", 0, files.PackFault());
  CheckDescriptions(files, report);
  CheckTextbook(files, report);
  CheckPages(files, report);
  return report;
}

}  // namespace kv
