/*
 * Checks every interface description the course contains or whose window its commands open. Each
 * one is read as an ini file the way the interpreter reads it, and whatever would stop or spoil
 * the window's build is reported. CheckDescriptions drives a worklist: it seeds the start
 * descriptions and every top-level struct_*.txt file, and each TDescriptionChecker may append more
 * through the shared wanted vector while its command strings are checked. For each description,
 * Run collects section types, checks each section's keys and values, simulates the build order
 * with CreateInBuildOrder, resolves the recorded object references against types and creation
 * order, and lists objects the player's own windows need. A set shared by all checkers keeps a
 * loaded file from being checked twice for the same control type, action and handler.
 */
#include "DescriptionCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "CheckReport.h"
#include "CommandStringCheck.h"
#include "CourseFiles.h"
#include "DescriptionCatalogue.h"
#include "ItemFilesCheck.h"
#include "NearestName.h"
#include "command/skHotKey.h"
#include "interpreter/BuildOrder.h"
#include "pack/gPack.h"
#include "pack/uIniFiles.h"
#include "util/Cp1251.h"
#include "util/Errors.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Converts the fixed message texts, written here in UTF-8, to Windows-1251, the encoding
// MissingText's messages use.
std::string W(const char* utf8) { return Utf8ToCp1251(utf8); }

// The descriptions the player builds at start, whatever the course's commands say.
constexpr const char* kStartDescriptions[] = {"struct_main.txt", "struct_other.txt", "struct_show.txt",
                                              "struct_searching.txt"};

// Objects the player's own windows look up by name, and miss aloud: without
// them what they serve does not work. A type "" is any type.
struct TLookedUp {
  // File is compared with SameText, so its case need not match the course's; Name is looked up
  // through TypeOf, which lower-cases it.
  const char* File;
  const char* Type;
  const char* Name;
};
// Only the entries whose File is the description being checked are used, and all their misses go
// into a single error with no line.
constexpr TLookedUp kLookedUp[] = {
    // The tutor screen.
    {"struct_show.txt", "html", "html"},
    {"struct_show.txt", "pop_menu", "menu_html"},
    {"struct_show.txt", "label", "label_timer"},
    {"struct_show.txt", "", "panel_div0"},
    {"struct_show.txt", "", "label_title"},
    {"struct_show.txt", "", "but_go_info"},
    {"struct_show.txt", "", "but_go_prev"},
    {"struct_show.txt", "", "but_go_next"},
    {"struct_show.txt", "", "but_info_go_hpora"},
    {"struct_show.txt", "", "but_hpora_go_info"},
    {"struct_show.txt", "", "but_test_go"},
    {"struct_show.txt", "", "but_test_examen"},
    {"struct_show.txt", "", "but_no_test"},
    {"struct_show.txt", "", "but_rep_test"},
    {"struct_show.txt", "", "but_find"},
    {"struct_show.txt", "", "but_go_home"},
    {"struct_show.txt", "", "but_info"},
    {"struct_show.txt", "", "but_hpora"},
    {"struct_show.txt", "", "but_examen"},
    {"struct_show.txt", "", "but_diary"},
    {"struct_show.txt", "", "but_print"},
    // The search window, the exam's progress, the reading and movie windows.
    {"struct_searching.txt", "progress_bar", "progress"},
    {"struct_searching.txt", "tree", "tree_rez"},
    {"struct_progress.txt", "progress_bar", "progress"},
    {"struct_read.txt", "html", "html"},
    {"struct_demo.txt", "flash", "flash_show"},
};

// True only for a top-level name that starts "struct_", ends ".txt" and has at least one character
// between, in any case. "struct_.txt" is 11 characters and fails size > 11; "struct_a.txt" (12)
// passes; "sub\struct_a.txt" fails on the separator.
bool IsDescriptionName(const std::string& coursePath) {
  const std::string lower = LowerCase(coursePath);
  return lower.find('\\') == std::string::npos && lower.find('/') == std::string::npos &&
         lower.rfind("struct_", 0) == 0 && lower.size() > 11 && lower.compare(lower.size() - 4, 4, ".txt") == 0;
}

// Names of objects are identifiers: the interpreter refuses any other and stops building there.
bool IsIdentifier(const std::string& name) {
  // "panel_1" passes, "1panel" fails on its first character and "my-panel" fails on '-'. Under the
  // default C locale, isalnum accepts only ASCII letters and digits, so Cyrillic names fail too.
  return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Checks one description and is used once through Run. It is also the TObjectLookup of its own
// TCommandStringCheck, so command strings resolve object names against this description. Run fills
// FTypes in CollectObjects before any key or command is checked.
class TDescriptionChecker final : public TObjectLookup {
 public:
  // FCommands receives FFile, the member, not the moved-from parameter. This works because FFile
  // is declared before FCommands, and members are initialised in declaration order. FFile lives as
  // long as the checker that FCommands belongs to.
  TDescriptionChecker(const TCourseFiles& files, TCheckReport& report, std::string file, std::string bytes,
                      std::vector<TWantedDescription>& wanted, std::set<std::string>& loadedChecked)
      : FFiles(files),
        FReport(report),
        FFile(std::move(file)),
        FIni(TPakIniFile::FromText(bytes)),
        FCommands(files, report, FFile, HandlerOfDescription(FFile), *this, wanted),
        FWanted(wanted),
        FLoadedChecked(loadedChecked) {}

  void Run();

  // Lower-cases the name, so lookups ignore case. Forms, hot keys and none sections are not in
  // FTypes, so naming one reads as naming a missing object.
  const std::string* TypeOf(const std::string& name) const override {
    const auto found = FTypes.find(LowerCase(name));
    return found == FTypes.end() ? nullptr : &found->second;
  }

 private:
  // A key value that names another object, recorded by CheckValue. CheckReferences resolves it
  // only after CheckBuildOrder has filled FCreated.
  struct TReference {
    std::string Object, Key, Target, Value;
    int Line;
    bool AtBuild;  // looked up while the object is made, not when it fires
  };

  void CollectObjects();
  void CheckSection(const std::string& name, std::size_t index);
  void CheckKey(const std::string& section, const TTypeInfo& type, const std::string& key);
  void CheckValue(const std::string& section, const TTypeInfo& type, const TKeyInfo& info, const std::string& key,
                  const std::string& value, int line);
  void CheckMenu(const std::string& section);
  // The file a control's "load" key names, read as the control reads it.
  void CheckLoaded(const std::string& section, const std::string& type, const std::string& file);
  void CheckBuildOrder();
  // Whether the chain of masters from `name` up ends at a master that is
  // missing or no container (else it goes round in a circle).
  bool EndsAtFault(const std::string& name);
  // A container the author may have meant by a master that is not there.
  std::string NearMaster(const std::string& master);
  void CheckReferences();
  void CheckLookedUp();
  std::string Quoted(const std::string& text) const { return W("«") + text + W("»"); }

  const TCourseFiles& FFiles;
  TCheckReport& FReport;
  std::string FFile;
  TPakIniFile FIni;
  TCommandStringCheck FCommands;
  std::vector<TWantedDescription>& FWanted;
  // Loaded files already checked, with the control's type and action and the window's handler: a file
  // that several windows load the same way is said once.
  std::set<std::string>& FLoadedChecked;
  // Lower-cased name of the last section typed form. EndsAtFault treats a master equal to it like
  // an empty master, as the end of the chain rather than a circle.
  std::string FFormName;
  std::unordered_map<std::string, std::string> FTypes;  // lower-cased name -> lower-cased type
  std::unordered_map<std::string, std::size_t> FCreated;             // lower-cased name -> creation order
  std::vector<TReference> FReferences;
  // Memo for EndsAtFault, filled for every name on each walk, so a long chain is followed only
  // once.
  std::unordered_map<std::string, bool> FEndsAtFault;   // lower-cased name -> EndsAtFault
  // NearMaster fills this the first time a master is missing.
  std::optional<std::vector<std::string>> FContainers;  // lower-cased names, once asked for
};

// The order of these steps matters. CollectObjects fills the FTypes that section checks and
// commands look up. The section checks record FReferences. CheckBuildOrder fills the FCreated that
// CheckReferences compares against.
void TDescriptionChecker::Run() {
  const std::vector<std::string> names = FIni.SectionNames();
  if (names.empty()) {
    FReport.Error(FFile, 0, W("в описании нет ни одного раздела [имя]: окно не будет построено"));
    return;
  }
  CollectObjects();
  for (std::size_t i = 0; i < names.size(); ++i) CheckSection(names[i], i);
  CheckBuildOrder();
  CheckReferences();
  CheckLookedUp();
}

void TDescriptionChecker::CollectObjects() {
  for (const std::string& name : FIni.SectionNames()) {
    // Repeated sections all read the last one's keys, so each name ends up with one type.
    const std::string type = LowerCase(FIni.ReadValue(name, "type", ""));
    if (type == "form") FFormName = LowerCase(name);
    // Forms, hot keys and data sections are no objects that commands or keys can name.
    if (type == "form" || type == "hot_key" || type == "none") continue;
    FTypes[LowerCase(name)] = type;
  }
}

void TDescriptionChecker::CheckSection(const std::string& name, std::size_t index) {
  const int line = FIni.SectionLineAt(index);
  const std::string type = LowerCase(FIni.ReadValue(name, "type", ""));
  const TTypeInfo* info = FindDescriptionType(type);
  // Every section of a name reads the keys of the last one: an earlier one is a second object of the same keys.
  const bool last = line == FIni.SectionLine(name);
  if (!last) {
    // A repeated control is an error, since building a second object of the same name stops the
    // window. A repeated form, menu, hot key or none section only has its keys ignored.
    if (info && info->IsControl)
      FReport.Error(FFile, line,
                    W("раздел [") + name + W("] повторяется (ещё в строке ") + std::to_string(FIni.SectionLine(name)) +
                        W("): второго объекта с тем же именем программа не создаст и построение окна на нём остановится"));
    else
      FReport.Warning(FFile, line,
                      W("раздел [") + name + W("] повторяется (ещё в строке ") +
                          std::to_string(FIni.SectionLine(name)) + W("): его ключи не читаются, читаются ключи последнего"));
    return;
  }
  if (!info) {
    // The unknown-type error points at the type key's own line when it has one, and at the
    // section's line otherwise.
    const int typeLine = FIni.KeyLine(name, "type");
    if (type.empty()) {
      FReport.Error(FFile, line, W("у объекта ") + name + W(" не указан тип (type=...): он не будет создан"));
      return;
    }
    std::vector<std::string> known;
    for (const TTypeInfo& candidate : DescriptionTypes()) known.push_back(candidate.Name);
    std::string text = W("неизвестный тип ") + Quoted(type) + W(" у объекта ") + name + W(": он не будет создан");
    // Offers the nearest known type name, if NearestName finds one, as a suggestion.
    if (const std::string near = NearestName(type, known); !near.empty()) text += W("; может быть, ") + near + "?";
    FReport.Error(FFile, typeLine ? typeLine : line, text);
    return;
  }
  // Only controls must have identifier names. This error does not return, so the section's keys
  // are still checked.
  if (info->IsControl && !IsIdentifier(name))
    FReport.Error(FFile, line,
                  W("имя объекта ") + Quoted(name) +
                      W(" недопустимо (только латинские буквы, цифры и _, не с цифры): построение окна на нём остановится"));
  // A section of type none is the course's own data, of keys of its own choosing.
  if (type == "none") return;
  if (type == "pop_menu") CheckMenu(name);
  // Every entry of a key reads the value of the last.
  std::set<std::string> seen;
  std::set<std::string> repeated;
  // Keys are compared lower-cased, so "Caption" and "caption" count as one key. Each key is
  // checked once, at its first entry, against the value ReadValue gives. A repeat is warned about
  // once, however often it occurs, and hot key sections get no such warning.
  for (const std::string& key : FIni.KeyNames(name)) {
    // Entries with an empty key name are skipped.
    if (key.empty()) continue;
    if (seen.insert(LowerCase(key)).second) CheckKey(name, *info, key);
    else if (repeated.insert(LowerCase(key)).second && type != "hot_key")
      FReport.Warning(FFile, FIni.KeyLine(name, key),
                      W("ключ ") + key + W(" задан в разделе [") + name + W("] не раз: действует только это, последнее значение"));
  }
}

void TDescriptionChecker::CheckKey(const std::string& section, const TTypeInfo& type, const std::string& key) {
  const std::string lower = LowerCase(key);
  const int line = FIni.KeyLine(section, key);
  const std::string value = FIni.ReadValue(section, key, "");
  // In a hot key section every key but type is a binding, so its value goes to CheckHotKey and its
  // name is checked against no key list.
  if (std::string(type.Name) == "hot_key") {
    if (lower != "type") FCommands.CheckHotKey(value, line);
    return;
  }
  const TKeyInfo* info = FindKeyOf(type, lower);
  // An unknown key is a warning, not an error. It names the nearest key the type takes when one is
  // close, and its value is not checked.
  if (!info) {
    std::string text = W("ключ ") + Quoted(key) + W(" объекту типа ") + type.Name + W(" не известен");
    if (const std::string near = NearestName(lower, KeyNamesOf(type)); !near.empty())
      text += W("; может быть, ") + near + "?";
    else
      text += W(": программа его пропустит");
    FReport.Warning(FFile, line, text);
    return;
  }
  CheckValue(section, type, *info, key, value, line);
}

void TDescriptionChecker::CheckValue(const std::string& section, const TTypeInfo& type, const TKeyInfo& info,
                                     const std::string& key, const std::string& value, int line) {
  const std::string head = W("ключ ") + key + ": ";
  // The conversions the interpreter makes: one that fails stops the whole window's build.
  try {
    // Only these kinds are converted here, because their conversion throws EConvertError, and the
    // results are discarded. For example, width=50% on a panel converts "50", while width=abc
    // throws and ends this key's checking.
    switch (info.Kind) {
      case TValueKind::Int: StrToInt(value); break;
      case TValueKind::IntOrPercent:
        StrToInt(value.find('%') == std::string::npos ? value : HeadBefore(value, "%"));
        break;
      case TValueKind::Color: ParseColor(value); break;
      case TValueKind::Cursor: CursorNumberOf(value); break;
      case TValueKind::Anchor: AnchorFields(value); break;
      case TValueKind::Font: {
        const TFontText font = SplitFontText(value);
        // Of name*size*colour*style, only the size and colour are converted, and an empty field is
        // left to the default.
        if (!font.Size.empty()) StrToInt(font.Size);
        if (!font.Colour.empty()) ParseColor(font.Colour);
        break;
      }
      default: break;
    }
  } catch (const EConvertError& error) {
    FReport.Error(FFile, line, head + error.what() + W(": построение окна на этом остановится"));
    return;
  }
  // The word kinds compare the trimmed, lower-cased value, and an empty value passes every list.
  // "True " is therefore accepted as a Bool.
  const std::string trimmed = LowerCase(Trim(value));
  auto oneOf = [&](std::initializer_list<const char*> words) {
    return trimmed.empty() || std::any_of(words.begin(), words.end(), [&](const char* word) { return trimmed == word; });
  };
  // Empty paths are not reported, so an omitted half of a FilePair, or a splash or skin with no
  // file, passes.
  auto fileNamed = [&](const std::string& path) {
    if (!path.empty() && !FFiles.Exists(path)) FReport.Error(FFile, line, head + FFiles.MissingText(path));
  };
  switch (info.Kind) {
    case TValueKind::Bool:
      if (!oneOf({"1", "0", "true", "false"}))
        FReport.Warning(FFile, line, head + Quoted(value) + W(" — не 1, 0, true или false: программа возьмёт значение по умолчанию"));
      break;
    case TValueKind::ControlAlign:
      if (!oneOf({"top", "bottom", "left", "right", "client", "custom", "none"}))
        FReport.Warning(FFile, line,
                        head + Quoted(value) + W(" — не top, bottom, left, right, client, custom или none: программа возьмёт none"));
      break;
    case TValueKind::TextAlign:
      if (!oneOf({"left", "right", "center"}))
        FReport.Warning(FFile, line, head + Quoted(value) + W(" — не left, right или center: программа возьмёт center"));
      break;
    case TValueKind::File:
      fileNamed(value);
      // The loaded file is opened and checked further only for a load key, on a type
      // ReadsLoadedFile accepts, when the file exists; a missing file has already been reported
      // just above.
      if (LowerCase(key) == "load" && ReadsLoadedFile(type.Name) && FFiles.Exists(value))
        CheckLoaded(section, type.Name, value);
      break;
    case TValueKind::FilePair: {
      // SplitFirst returns the part before the first '*' and leaves the rest in second. So
      // "a.gif*b.gif" checks a.gif and then b.gif, and "*b.gif" checks only b.gif.
      std::string second = value;
      fileNamed(SplitFirst(second, "*"));
      fileNamed(second);
      break;
    }
    case TValueKind::Splash: fileNamed(HeadBefore(value, "*")); break;
    // For example, "index.htm#top" checks index.htm, and "#top" alone checks nothing.
    case TValueKind::Page:
      // A page view refuses a missing page by raising the fault, which stops the build.
      if (const std::string page = HeadBefore(value, "#"); !page.empty() && !FFiles.Exists(page))
        FReport.Error(FFile, line, head + FFiles.MissingText(page) + W(": построение окна на этом остановится"));
      break;
    case TValueKind::FormSkin: fileNamed(HeadBefore(value, "*")); break;
    case TValueKind::ControlSkin:
      // Only buttons and combo boxes wear a skin file of their own.
      if (std::string(type.Name) == "button" || std::string(type.Name) == "combo_box") fileNamed(FieldOf(value, 2));
      break;
    // A Control key is looked up while the object is made, so CheckReferences also checks build
    // order for it.
    case TValueKind::Control: FReferences.push_back({section, key, info.Target, value, line, true}); break;
    // Each ';'-separated name becomes its own reference, marked as not looked up at build, so only
    // its existence is checked; "a;b" records a and b.
    case TValueKind::ControlList: {
      std::string rest = value;
      for (bool more = true; more;) {
        more = rest.find(';') != std::string::npos;
        FReferences.push_back({section, key, info.Target, SplitFirst(rest, ";"), line, false});
      }
      break;
    }
    case TValueKind::Command:
      // A form's action is its start command and runs before the window's handler exists, so it
      // gets CheckStartCommand. Every other command key, including the form's but_help, is checked
      // against the window's handler.
      if (std::string(type.Name) == "form" && LowerCase(key) == "action") FCommands.CheckStartCommand(value, line);
      else FCommands.Check(value, line);
      break;
    default: break;
  }
}

// A menu with glob_action needs no caption or action. Without any of them, the menu is reported
// and none of its items are checked.
void TDescriptionChecker::CheckMenu(const std::string& section) {
  const int line = FIni.SectionLine(section);
  const bool global = FIni.KeyLine(section, "glob_action") > 0;
  if (!global && (FIni.KeyLine(section, "caption") == 0 || FIni.KeyLine(section, "action") == 0)) {
    FReport.Error(FFile, line, W("меню ") + section + W(" без caption и action (или glob_action): пунктов в нём не будет"));
    return;
  }
  // The regular items and the last_ items are split and checked the same way.
  for (const auto& [captionKey, actionKey, keyKey] :
       {std::tuple{"caption", "action", "key"}, std::tuple{"last_caption", "last_action", "last_key"}}) {
    std::string captions = FIni.ReadValue(section, captionKey, "");
    std::string actions = FIni.ReadValue(section, actionKey, "");
    std::string keys = FIni.ReadValue(section, keyKey, "");
    // Item commands are reported at the action key's line, or at the section's line when that key
    // is missing. A bad shortcut is reported at the key's line, which is 0 when the key is absent.
    const int actionLine = FIni.KeyLine(section, actionKey) ? FIni.KeyLine(section, actionKey) : line;
    const int keyLine = FIni.KeyLine(section, keyKey);
    // The items are as many as the captions; an item without an action of its own runs the menu's.
    while (!captions.empty()) {
      SplitFirst(captions, ";");
      const std::string action = SplitFirst(actions, ";");
      const std::string key = SplitFirst(keys, ";");
      if (!action.empty()) FCommands.Check(action, actionLine);
      if (!key.empty() && TextToShortCut(key) == 0)
        FReport.Warning(FFile, keyLine,
                        W("сочетание клавиш ") + Quoted(key) + W(" не распознано: пункт меню будет без него"));
    }
  }
}

// Commands found inside the loaded file are checked by a fresh TCommandStringCheck. It reports
// under the loaded file's name, but resolves objects against this description with this window's
// handler.
void TDescriptionChecker::CheckLoaded(const std::string& section, const std::string& type, const std::string& file) {
  const std::string action = FIni.ReadValue(section, "action", "");
  const THandler handler = HandlerOfDescription(FFile);
  // For example, "Menu.txt" loaded by a tree whose action is go, in a Main window, gives
  // "menu.txt\ntree\ngo\n1". Only the file name is lower-cased, and int(THandler::Main) is 1. The
  // same file loaded the same way in another main-handler window is therefore skipped, while
  // loading it in the search window checks it again.
  const std::string done = LowerCase(file) + '\n' + type + '\n' + action + '\n' + std::to_string(int(handler));
  if (!FLoadedChecked.insert(done).second) return;
  CheckLoadedFile(FFiles, FReport, type, file, action,
                  [&](TCheckReport& report, const std::string& command, int line) {
                    TCommandStringCheck(FFiles, report, file, handler, *this, FWanted).Check(command, line);
                  });
}

void TDescriptionChecker::CheckBuildOrder() {
  std::vector<TBuildEntry> work;
  for (const std::string& name : FIni.SectionNames()) {
    const std::string type = LowerCase(FIni.ReadValue(name, "type", ""));
    // Forms and menus are kept out of the simulation; FFormName is passed as the root that
    // top-level objects hang on.
    if (type != "form" && type != "pop_menu") work.push_back(TBuildEntry{name, FIni.ReadValue(name, "master", "")});
  }
  std::size_t order = 0;
  // The callback runs for each object CreateInBuildOrder places. It records the object's creation
  // index and returns whether the object's type is a container. Entries that were never placed
  // come back in left.
  const auto left = CreateInBuildOrder(work, FFormName, [&](const TBuildEntry& entry, const std::string&) {
    FCreated.emplace(LowerCase(entry.Name), order++);
    const TTypeInfo* info = FindDescriptionType(LowerCase(FIni.ReadValue(entry.Name, "type", "")));
    return info && info->Container;
  });
  // Each object left unplaced gets one cause: nesting too deep, a master naming no object (with
  // the nearest container as a suggestion), a master that is no container, or a circle.
  for (const TBuildEntry& entry : left) {
    const int line = FIni.KeyLine(entry.Name, "master");
    if (entry.TooDeep) {
      FReport.Error(FFile, line, W("объект ") + entry.Name + W(" вложен глубже ") + std::to_string(kMaxNesting) +
                                     W(" уровней: он не будет создан"));
      continue;
    }
    const std::string tail = W(": объект ") + entry.Name + W(" не будет создан");
    const std::string* type = TypeOf(entry.Master);
    if (!type) {
      std::string text = W("нет объекта-контейнера ") + entry.Master + tail;
      if (const std::string near = NearMaster(entry.Master); !near.empty())
        text += W("; может быть, ") + near + "?";
      FReport.Error(FFile, line, text);
      continue;
    }
    const TTypeInfo* master = FindDescriptionType(*type);
    if (!master || !master->Container)
      FReport.Error(FFile, line, entry.Master + W(" (тип ") + *type +
                                     W(") не контейнер; контейнеры — panel, parent_panel, scroll_box и flash") + tail);
    // A container left out for a fault of its own chain is said once, where the chain breaks.
    else if (!EndsAtFault(entry.Name))
      FReport.Error(FFile, line, W("master объекта ") + entry.Name + W(" ведёт по кругу: объект не будет создан"));
  }
}

// Walks up the masters and caches the outcome for every name visited. It returns true when the
// walk reaches an empty master, the form, a missing object or a non-container, and false when it
// comes back to a name already on this walk. For example, in a→b→a both names are cached false, a
// circle; in a→b, where b is a label, the result is true.
bool TDescriptionChecker::EndsAtFault(const std::string& name) {
  std::vector<std::string> path;
  std::set<std::string> onPath;
  std::string current = LowerCase(name);
  bool fault = false;
  for (;;) {
    if (const auto known = FEndsAtFault.find(current); known != FEndsAtFault.end()) {
      fault = known->second;
      break;
    }
    // Returning to a name already on this walk means the chain circles, so fault stays false.
    if (!onPath.insert(current).second) break;
    path.push_back(current);
    const std::string master = LowerCase(FIni.ReadValue(current, "master", ""));
    if (master.empty() || master == FFormName) {
      fault = true;
      break;
    }
    const std::string* type = TypeOf(master);
    const TTypeInfo* info = type ? FindDescriptionType(*type) : nullptr;
    if (!info || !info->Container) {
      fault = true;
      break;
    }
    current = master;
  }
  for (const std::string& step : path) FEndsAtFault[step] = fault;
  return fault;
}

std::string TDescriptionChecker::NearMaster(const std::string& master) {
  // A broken description of many thousand objects is told what is missing, not what is near.
  constexpr std::size_t kMostContainers = 1000;
  if (!FContainers) {
    FContainers.emplace();
    for (const auto& [name, type] : FTypes)
      if (const TTypeInfo* info = FindDescriptionType(type); info && info->Container)
        FContainers->push_back(name);
    // Sorting makes the candidate order independent of FTypes' hash-map iteration order.
    std::sort(FContainers->begin(), FContainers->end());
  }
  return FContainers->size() > kMostContainers ? std::string() : NearestName(master, *FContainers);
}

void TDescriptionChecker::CheckReferences() {
  // A reference must first name a known object of its target type, where "" means any type; that
  // is all that is checked for ControlList names and menu targets. A reference looked up at build
  // is then an error when its target's creation index is after its own. For example, a label whose
  // html_title names an html object created after it is reported. If either side is missing from
  // FCreated, the order check is skipped.
  for (const TReference& reference : FReferences) {
    const std::string head = W("ключ ") + reference.Key + ": ";
    const std::string* type = TypeOf(reference.Value);
    const bool typed = type && (reference.Target.empty() || *type == reference.Target);
    if (!typed) {
      FReport.Error(FFile, reference.Line,
                    head + W("нет объекта ") + Quoted(reference.Value) +
                        (reference.Target.empty() ? std::string() : W(" типа ") + reference.Target));
      continue;
    }
    // Menus are made before every control; a control is found only once it is made.
    if (!reference.AtBuild || reference.Target == "pop_menu") continue;
    const auto self = FCreated.find(LowerCase(reference.Object));
    const auto other = FCreated.find(LowerCase(reference.Value));
    if (self != FCreated.end() && other != FCreated.end() && other->second > self->second)
      FReport.Error(FFile, reference.Line,
                    head + W("объект ") + reference.Value + W(" создаётся позже, чем ") + reference.Object +
                        W(", и программа его не найдёт; опишите его раньше"));
  }
}

void TDescriptionChecker::CheckLookedUp() {
  std::string missing;
  for (const TLookedUp& wanted : kLookedUp) {
    if (!SameText(wanted.File, FFile)) continue;
    const std::string* found = TypeOf(wanted.Name);
    const std::string type = wanted.Type;
    if (found && (type.empty() || *found == type)) continue;
    // Builds a list such as "html (html), but_find", adding the type only when the entry requires
    // one.
    missing += (missing.empty() ? "" : ", ") + std::string(wanted.Name) + (type.empty() ? "" : " (" + type + ")");
  }
  if (!missing.empty())
    FReport.Error(FFile, 0, W("нет объектов, которые ищет программа: ") + missing +
                                W("; то, что с ними связано, работать не будет"));
}

}  // namespace

void CheckDescriptions(const TCourseFiles& files, TCheckReport& report) {
  std::vector<TWantedDescription> wanted;
  // The start descriptions are seeded even when the course lacks them, so a missing one is
  // reported. files.All() then adds every other top-level struct_*.txt.
  for (const char* name : kStartDescriptions) wanted.push_back({name, "", 0});
  for (const std::string& name : files.All())
    if (IsDescriptionName(name)) wanted.push_back({name, "", 0});
  std::set<std::string> done;
  std::set<std::string> loadedChecked;
  // Checking a description may name more (form_show, the windows its commands open).
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const TWantedDescription want = wanted[i];
    // done is keyed by the lower-cased name, so a description requested several times, in any
    // case, is checked once. The first request decides where a missing description is reported.
    if (!done.insert(LowerCase(want.File)).second) continue;
    std::string bytes;
    if (!files.Exists(want.File)) {
      // A missing description is reported where it was named, or under its own name when nothing
      // named it.
      report.Error(want.From.empty() ? want.File : want.From, want.Line, files.MissingText(want.File));
      continue;
    }
    if (!files.Read(want.File, bytes)) {
      // Shifting right by 20 turns the byte limit into whole megabytes for the message.
      report.Error(want.File, 0, W("файл не читается: он больше ") + std::to_string(kMaxTextBytes >> 20) +
                                     W(" МБ или закрыт для чтения; окно не будет построено"));
      continue;
    }
    // Each checker is a temporary; wanted and loadedChecked carry what it found over to the
    // descriptions checked later.
    TDescriptionChecker(files, report, want.File, std::move(bytes), wanted, loadedChecked).Run();
  }
}

}  // namespace kv
