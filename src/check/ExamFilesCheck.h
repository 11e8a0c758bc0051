// The exam's files: the test files options.txt names, their questions and
// the templates that turn them into the exam and its report, and the
// journal's template that the results are written into.
#pragma once

namespace kv {

class TCheckReport;
class TCourseFiles;
struct TCheckedOptions;

void CheckExamFiles(const TCourseFiles& files, const TCheckedOptions& options, TCheckReport& report);

}  // namespace kv
