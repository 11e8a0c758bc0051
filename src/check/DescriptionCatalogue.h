// What the player knows of interface descriptions, for checking them without
// building them: the object types, the keys each type takes with the kind of
// value each key needs, and the commands of the executor and of the windows'
// own handlers. A qt test holds it to what the interpreter really takes.
#pragma once

#include <string>
#include <vector>

namespace kv {

enum class TValueKind {
  Text,          // taken as written
  Int,           // StrToInt
  IntOrPercent,  // an integer, or "N%" of the container
  Color,         // ParseColor
  Font,          // name*size*colour*style
  Bool,          // 1/0/true/false; anything else leaves the default
  Cursor,        // a cursor name or number
  ControlAlign,  // top, bottom, left, right, client, custom, none
  TextAlign,     // left, right, center
  Anchor,        // "L T R B", each an integer or "*"
  File,          // a course file
  FilePair,      // two course files, "first*second", either may be left out
  Splash,        // the splash picture "*" where its bar lies
  Look,          // one of the player's own looks, or a course skin file
  Page,          // a course page, perhaps with "#anchor"
  FormSkin,      // skin file "*" theme object
  ControlSkin,   // theme object "*" skin file (the file only on buttons and combo boxes)
  Control,       // the name of an object of the type in TKeyInfo::Target, made before the one that names it
  ControlList,   // names of objects of any type separated by ";", looked up when the control fires
  Command,       // a command string
  HotKey,        // key text "*" command string
};

struct TKeyInfo {
  const char* Name;
  TValueKind Kind;
  const char* Target = nullptr;  // for Control: the type of the object named ("" any)
};

struct TTypeInfo {
  const char* Name;
  bool Container = false;
  // Built through the control table (and so taking the controls' common keys);
  // false for the form, menus, hot keys and "none".
  bool IsControl = true;
  std::vector<TKeyInfo> Keys;  // the type's own keys
};

const std::vector<TTypeInfo>& DescriptionTypes();
// The type of that (lower-cased) name, or none.
const TTypeInfo* FindDescriptionType(const std::string& type);
// The keys every control takes besides its own.
const std::vector<TKeyInfo>& CommonControlKeys();
// The key as `type` takes it (its own keys first, then the common ones of a
// control or of the form); none when the player ignores the key there.
const TKeyInfo* FindKeyOf(const TTypeInfo& type, const std::string& lowerKey);
// Every key name `type` takes, for "did you mean".
std::vector<std::string> KeyNamesOf(const TTypeInfo& type);

// Who takes the commands a window's objects fire beyond the executor's own.
enum class THandler {
  None,     // nobody: such a command does nothing (windows opened by form_show, the movie and reading windows)
  Main,     // the main window (struct_main, struct_other, struct_show)
  Search,   // the search window
  Preview,  // the print preview
};

struct TCommandInfo {
  const char* Name;
  // The executor's commands name an object of this type in their first
  // argument ("" any type; nullptr none).
  const char* ControlType = nullptr;
  // Which argument (1-based) names a course file, 0 none; its kind.
  int FileArgument = 0;
  TValueKind FileKind = TValueKind::File;
  // The description of the window the command opens, if any.
  const char* Opens = nullptr;
};

// The looks the player carries itself, besides the skins a course brings.
const std::vector<std::string>& BuiltInLooks();

const std::vector<TCommandInfo>& ExecutorCommands();
const TCommandInfo* FindExecutorCommand(const std::string& lowerName);
// The commands `handler` takes, besides the executor's.
const std::vector<std::string>& HandlerCommands(THandler handler);
// The description of the window that a command of `handler` opens, if any.
const char* DescriptionOpenedBy(THandler handler, const std::string& lowerName);
// The handler of the window that builds the description `file` (a course
// path, compared without regard to case).
THandler HandlerOfDescription(const std::string& file);

}  // namespace kv
