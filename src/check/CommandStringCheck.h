// The command strings of one description: each command is one the executor
// or the handler of the description's window takes, the objects the
// executor's commands name are in the description, and the files they name
// are in the course.
#pragma once

#include <string>
#include <vector>

#include "DescriptionCatalogue.h"

namespace kv {

class TCheckReport;
class TCourseFiles;

// A description to check because something names it, and where (no file: the player opens it at start).
struct TWantedDescription {
  std::string File;
  std::string From;
  int Line = 0;
};

// The objects of the description being checked.
class TObjectLookup {
 public:
  virtual ~TObjectLookup() = default;
  // The (lower-cased) type of the object named `name` (sections of one name
  // all read the last one's keys, so a name has one type), or none.
  virtual const std::string* TypeOf(const std::string& name) const = 0;
};

class TCommandStringCheck {
 public:
  // Findings go to `report` under `file`; descriptions the commands open go to `wanted`.
  TCommandStringCheck(const TCourseFiles& files, TCheckReport& report, const std::string& file, THandler handler,
                      const TObjectLookup& objects, std::vector<TWantedDescription>& wanted);

  void Check(const std::string& text, int line);
  // The form's start command: it runs at the end of the build, before the
  // window's handler is set, so only the executor's commands work there.
  void CheckStartCommand(const std::string& text, int line);
  // A hot key's value: key text "*" command string.
  void CheckHotKey(const std::string& value, int line);

 private:
  void CheckExecutorCommand(const TCommandInfo& info, const std::vector<std::string>& args, int line);
  void CheckObject(const std::string& command, const std::string& name, const std::string& type, int line);
  // Whether the rest of the string goes to the window's handler with the
  // command, and no further (false: the executor runs on).
  bool CheckHandlerCommand(THandler handler, const std::string& name, const std::vector<std::string>& args, int line);
  void CheckWith(THandler handler, const std::string& text, int line);
  void Want(const char* description, int line);

  const TCourseFiles& FFiles;
  TCheckReport& FReport;
  const std::string& FFile;
  THandler FHandler;
  const TObjectLookup& FObjects;
  std::vector<TWantedDescription>& FWanted;
};

}  // namespace kv
