// The course's pages: links to pages, anchors and pictures that are not there.
#pragma once

namespace kv {

class TCheckReport;
class TCourseFiles;

void CheckPages(const TCourseFiles& files, TCheckReport& report);

}  // namespace kv
