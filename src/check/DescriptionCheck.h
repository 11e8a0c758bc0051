// The interface descriptions (struct_*.txt and every description they name): object types and keys, values, masters, names, command strings, and the files they name.
#pragma once

namespace kv {

class TCheckReport;
class TCourseFiles;

void CheckDescriptions(const TCourseFiles& files, TCheckReport& report);

}  // namespace kv
