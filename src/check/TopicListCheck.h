// The topic list (topic.xml in dir_info): it parses, and every page, list
// template and summary picture it leads the player to is there.
#pragma once

namespace kv {

class TCheckReport;
class TCourseFiles;
struct TCheckedOptions;

void CheckTopicList(const TCourseFiles& files, const TCheckedOptions& options, TCheckReport& report);

}  // namespace kv
