// The files that trees, galleries, tables and diagrams load: read as those
// controls read them, so that a line the control would drop, misplace or
// show wrong, a picture it would not find, or a command an item would fire
// in vain is found with the line that holds it.
#pragma once

#include <functional>
#include <string>

namespace kv {

class TCheckReport;
class TCourseFiles;

// Checks the command an item fires (as the control makes it from its own
// action and the item's argument) as the window that holds the control would
// run it, reporting to `report` at `line` of the loaded file.
using TItemCommandCheck = std::function<void(TCheckReport& report, const std::string& command, int line)>;

// Whether a control of the (lower-cased) `type` reads the file its "load" key names.
bool ReadsLoadedFile(const std::string& type);

// Reads `file`, which a control of `type` loads, and reports its faults
// under `file`. `action` is the control's action.
void CheckLoadedFile(const TCourseFiles& files, TCheckReport& report, const std::string& type,
                     const std::string& file, const std::string& action, const TItemCommandCheck& checkCommand);

}  // namespace kv
