// The textbook's own files: options.txt, the topic list, item and table files, templates and question files.
#pragma once

namespace kv {

class TCheckReport;
class TCourseFiles;

void CheckTextbook(const TCourseFiles& files, TCheckReport& report);

}  // namespace kv
