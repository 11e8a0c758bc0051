#include "PageCheck.h"

#include "CheckReport.h"
#include "CourseFiles.h"

namespace kv {

void CheckPages(const TCourseFiles&, TCheckReport&) {}

}  // namespace kv
