#include "DescriptionCheck.h"

#include "CheckReport.h"
#include "CourseFiles.h"

namespace kv {

void CheckDescriptions(const TCourseFiles&, TCheckReport&) {}

}  // namespace kv
