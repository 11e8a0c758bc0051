#include "TextbookCheck.h"

#include "CheckReport.h"
#include "CourseFiles.h"

namespace kv {

void CheckTextbook(const TCourseFiles&, TCheckReport&) {}

}  // namespace kv
