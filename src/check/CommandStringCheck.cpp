/*
 * Checks a command string from a course description against what the interpreter's built-in
 * commands and the window handlers accept. Each problem is reported under the file given to the
 * constructor, with the line the caller passes in. Each entry point parses the string with
 * TSkCommand, and CheckWith walks the commands in order. Built-in commands go to
 * CheckExecutorCommand, which checks named objects, menu_show's button and file arguments; every
 * other command goes to CheckHandlerCommand. Descriptions that commands open are added to the
 * caller's FWanted list so that they can be checked later.
 */
#include "CommandStringCheck.h"

#include <algorithm>

#include "CheckReport.h"
#include "CourseFiles.h"
#include "NearestName.h"
#include "command/skCommand.h"
#include "command/skHotKey.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Message texts are kept in Windows-1251, like every finding's text, so the UTF-8 literals here
// are converted first.
std::string W(const char* utf8) { return Utf8ToCp1251(utf8); }

// A part a control fills in when it fires ("insert" takes its value, an
// open_file(...) argument the file the user picks): not known before.
bool FilledAtRunTime(const std::string& text) {
  // The match is on a substring in any case, so any name or argument containing "insert" or
  // "open_file(" anywhere is skipped instead of checked.
  const std::string lower = LowerCase(text);
  return lower.find("insert") != std::string::npos || lower.find("open_file(") != std::string::npos;
}

const char* WindowName(THandler handler) {
  switch (handler) {
    case THandler::Main: return "главное окно";
    case THandler::Search: return "окно поиска";
    case THandler::Preview: return "окно предварительного просмотра";
    case THandler::None: break;
  }
  return "";
}

bool Takes(THandler handler, const std::string& name) {
  const std::vector<std::string>& names = HandlerCommands(handler);
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TCommandStringCheck::TCommandStringCheck(const TCourseFiles& files, TCheckReport& report, const std::string& file,
                                         THandler handler, const TObjectLookup& objects,
                                         std::vector<TWantedDescription>& wanted)
    : FFiles(files), FReport(report), FFile(file), FHandler(handler), FObjects(objects), FWanted(wanted) {}

void TCommandStringCheck::Check(const std::string& text, int line) { CheckWith(FHandler, text, line); }

// A handler command runs only once the build is over, so the first one found here gets one error
// and ends the check. Otherwise the string is checked as if no handler existed, and a window's
// command is reported as belonging to that window.
void TCommandStringCheck::CheckStartCommand(const std::string& text, int line) {
  const TSkCommand parsed(text);
  for (const RCommand& command : parsed.All())
    if (!FilledAtRunTime(command.Name) && !FindExecutorCommand(command.Name) && Takes(FHandler, command.Name)) {
      FReport.Error(FFile, line, W("команда ") + command.Name +
                                     W(" не выполнится: пока окно строится, работают только встроенные команды"));
      return;
    }
  CheckWith(THandler::None, text, line);
}

void TCommandStringCheck::CheckWith(THandler handler, const std::string& text, int line) {
  const TSkCommand parsed(text);
  for (int i = 0; i < parsed.Count(); ++i) {
    const RCommand& command = parsed.Commands(i);
    // A command whose name is filled in when it runs cannot be looked up, so it neither counts as
    // the window's command nor stops the loop.
    if (FilledAtRunTime(command.Name)) continue;
    if (const TCommandInfo* info = FindExecutorCommand(command.Name)) {
      CheckExecutorCommand(*info, command.Args, line);
      continue;
    }
    // False means no handler takes the string, so the remaining commands still run and are
    // checked.
    if (!CheckHandlerCommand(handler, command.Name, command.Args, line)) continue;
    // The window's handler gets the rest of the string with its command and runs only its command.
    if (Takes(handler, command.Name) && i + 1 < parsed.Count())
      FReport.Error(FFile, line,
                    W("команды после ") + command.Name + W(" не выполнятся: ") + W(WindowName(handler)) +
                        W(" выполняет только её; поставьте её последней"));
    // Once a handler receives the string, the commands after this one are never run by the
    // interpreter, so they are not checked.
    return;
  }
}

void TCommandStringCheck::CheckHotKey(const std::string& value, int line) {
  std::string command = value;
  const std::string keyText = SplitFirst(command, "*");
  // TextToShortCut returning 0 marks a key text it could not read; the command after the "*" is
  // checked only when the key is valid.
  if (TextToShortCut(keyText) == 0) {
    FReport.Error(FFile, line,
                  W("горячая клавиша ") + W("«") + keyText + W("» не распознана: команда по ней не выполнится"));
    return;
  }
  Check(command, line);
}

void TCommandStringCheck::CheckExecutorCommand(const TCommandInfo& info, const std::vector<std::string>& args,
                                               int line) {
  const std::string name = info.Name;
  // A non-null ControlType means the command needs an object; an empty type accepts an object of
  // any type, so the message names no type.
  if (info.ControlType && args.empty())
    FReport.Error(FFile, line, W("команда ") + name + W(": не указан объект") +
                                   (*info.ControlType ? W(" типа ") + info.ControlType : std::string()));
  else if (info.ControlType && !FilledAtRunTime(args[0]))
    CheckObject(name, args[0], info.ControlType, line);
  // menu_show shows its menu under a push button or a speed button, when it names one.
  if (name == "menu_show" && args.size() > 1 && !FilledAtRunTime(args[1])) {
    const std::string* type = FObjects.TypeOf(args[1]);
    if (!type || (*type != "button" && *type != "sp_button"))
      FReport.Error(FFile, line, W("команда menu_show: нет кнопки ") + args[1] + W(" (button или sp_button)"));
  }
  // The description the command opens is added to the list whatever its arguments turn out to be.
  if (info.Opens) FWanted.push_back({info.Opens, FFile, line});
  // FileArgument counts from 1, with 0 for none: with FileArgument 2 and one argument, the check
  // stops here; with two, args[1] is the file.
  if (info.FileArgument == 0 || args.size() < static_cast<std::size_t>(info.FileArgument)) return;
  const std::string& argument = args[static_cast<std::size_t>(info.FileArgument) - 1];
  if (FilledAtRunTime(argument)) return;
  // For a page, only the part before "#" is looked up, so an anchor does not make an existing page
  // count as missing.
  const std::string path = info.FileKind == TValueKind::Page ? HeadBefore(argument, "#") : argument;
  if (path.empty()) return;
  const std::vector<std::string>& looks = BuiltInLooks();
  // Built-in looks are names, not files, and they are matched in lower case.
  if (info.FileKind == TValueKind::Look &&
      std::find(looks.begin(), looks.end(), LowerCase(path)) != looks.end())
    return;
  if (!FFiles.Exists(path)) {
    FReport.Error(FFile, line, W("команда ") + name + ": " + FFiles.MissingText(path));
    return;
  }
  // A file that form_show opens is itself a description, so it joins the list only after it is
  // known to exist.
  if (name == "form_show") FWanted.push_back({path, FFile, line});
}

void TCommandStringCheck::CheckObject(const std::string& command, const std::string& name, const std::string& type,
                                      int line) {
  const std::string* found = FObjects.TypeOf(name);
  // If the name exists with another type, the message adds its real type.
  if (found && (type.empty() || *found == type)) return;
  std::string text = W("команда ") + command + W(": нет объекта ") + name;
  if (!type.empty()) text += W(" типа ") + type;
  if (found) text += W(" (") + name + W(" — ") + *found + ")";
  FReport.Error(FFile, line, text);
}

bool TCommandStringCheck::CheckHandlerCommand(THandler handler, const std::string& name,
                                              const std::vector<std::string>& args, int line) {
  if (Takes(handler, name)) {
    // The main window acts on goto only for the targets 1 to 4; a missing argument is checked as
    // an empty target.
    if (handler == THandler::Main && name == "goto") {
      const std::string target = args.empty() ? std::string() : args[0];
      if (target != "1" && target != "2" && target != "3" && target != "4")
        FReport.Error(FFile, line, W("команда goto: ") + W("«") + target + W("» — не 1, 2, 3 или 4: она ничего не сделает"));
    }
    // The textbook reads a topic's number with StrToInt, and the fault it raises stops the command.
    // (A bare "info" is a tree's or list's action: its items bring the number.)
    if (handler == THandler::Main && (name == "info" || name == "hpora") && !args.empty() && !FilledAtRunTime(args[0])) {
      // The check uses the same conversion the textbook uses, so a value it accepts here is one
      // the textbook accepts too.
      try {
        StrToInt(args[0]);
      } catch (const EConvertError&) {
        FReport.Error(FFile, line, W("команда ") + name + ": " + W("«") + args[0] +
                                       W("» — не номер темы: программа скажет об ошибке и страницы не покажет"));
      }
    }
    if (const char* opened = DescriptionOpenedBy(handler, name)) FWanted.push_back({opened, FFile, line});
    return true;
  }
  // A command that belongs to another window is reported once. With a handler, the rest of the
  // string goes to this window and is dropped, so checking stops; with no handler, it goes on.
  for (const THandler other : {THandler::Main, THandler::Search, THandler::Preview})
    if (Takes(other, name)) {
      FReport.Error(FFile, line, W("команду ") + name + W(" выполняет только ") + W(WindowName(other)) +
                                     W(": здесь она ничего не сделает"));
      return handler != THandler::None;
    }
  std::vector<std::string> known;
  // For an unknown command, every known name is gathered so that NearestName can suggest a close
  // one.
  for (const TCommandInfo& command : ExecutorCommands()) known.push_back(command.Name);
  for (const THandler other : {THandler::Main, THandler::Search, THandler::Preview})
    for (const std::string& command : HandlerCommands(other)) known.push_back(command);
  std::string text = W("неизвестная команда ") + W("«") + name + W("»");
  if (const std::string near = NearestName(name, known); !near.empty()) text += W("; может быть, ") + near + "?";
  FReport.Error(FFile, line, text);
  // A window with a handler gets the rest with it and drops it; one without runs on.
  return handler != THandler::None;
}

}  // namespace kv
