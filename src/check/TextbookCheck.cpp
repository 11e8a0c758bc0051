/*
 * Checks options.txt, then, only if the course has one, the topic list and exam files built on its
 * options.
 */
#include "TextbookCheck.h"

#include "CheckReport.h"
#include "CourseFiles.h"
#include "ExamFilesCheck.h"
#include "OptionsCheck.h"
#include "TopicListCheck.h"

namespace kv {

void CheckTextbook(const TCourseFiles& files, TCheckReport& report) {
  const TCheckedOptions options = CheckOptions(files, report);
  if (!options.Found) return;
  CheckTopicList(files, options, report);
  CheckExamFiles(files, options, report);
}

}  // namespace kv
