#include "ItemFilesCheck.h"

#include <set>
#include <unordered_map>

#include "CheckReport.h"
#include "CourseFiles.h"
#include "RequireFile.h"
#include "controls/DiagramData.h"
#include "controls/ListItemMark.h"
#include "controls/TreeItemFile.h"
#include "pack/gPack.h"
#include "util/Cp1251.h"
#include "util/TextLines.h"
#include "util/skUtils.h"
#include "util/uUtils.h"
#include "viewers/GalleryStrip.h"
#include "viewers/TableFile.h"

namespace kv {
namespace {

std::string W(const char* utf8) { return Utf8ToCp1251(utf8); }
std::string Quoted(const std::string& text) { return W("«") + text + W("»"); }

// A broken or binary file would give a finding on nearly every line; past
// this many the author learns how many more there are instead.
constexpr std::size_t kMostFindingsPerFile = 50;

// Missing pictures are said once a file, as the trees load each picture once.
class TPictureCheck {
 public:
  TPictureCheck(const TCourseFiles& files, TCheckReport& report, const std::string& file)
      : FFiles(files), FReport(report), FFile(file) {}
  void Require(const std::string& picture, int line) {
    if (!picture.empty() && FSeen.insert(LowerCase(picture)).second) RequireFile(FFiles, FReport, FFile, line, picture);
  }

 private:
  const TCourseFiles& FFiles;
  TCheckReport& FReport;
  const std::string& FFile;
  std::set<std::string> FSeen;
};

void CheckTreeFile(const TCourseFiles& files, TCheckReport& report, const std::string& file, std::string_view text,
                   TItemFileKind kind, const std::string& action, const TItemCommandCheck& checkCommand) {
  const TTreeItems items = ParseTreeItems(text, kind);
  if (items.TooDeep)
    report.Error(file, 0, W("пункты вложены глубже ") + std::to_string(kMaxTreeDepth) +
                              W(" уровней: программа скажет об этом и поставит их на последний уровень"));
  if (items.TooMany)
    report.Error(file, 0, W("пунктов больше ") + std::to_string(kMaxTreeItems) +
                              W(": программа скажет об этом, а остальные не покажет"));
  TPictureCheck pictures(files, report, file);
  for (const TTreeEntry& entry : items.Entries) {
    if (kind == TItemFileKind::Contents) pictures.Require(entry.Picture, entry.Line);
    // An item without an argument fires nothing worth checking.
    if (entry.Argument.empty()) continue;
    // The tree fires its action with the item's argument in place of "insert", or after it.
    if (const std::string command = InsertArgument(action, entry.Argument, true); !command.empty())
      checkCommand(report, command, entry.Line);
  }
}

// The gallery's paths are full ones; the course path is what the author wrote, lower-cased as the gallery looks it up.
std::string CoursePathOf(const std::string& path) {
  const std::string folder = ProgramFolder();
  return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

void CheckGalleryFile(const TCourseFiles& files, TCheckReport& report, const std::string& file, std::string_view text,
                      const std::string& action, const TItemCommandCheck& checkCommand) {
  TPictureCheck pictures(files, report, file);
  int line = 0;
  // The list gives an entry for every line, a blank one included.
  for (const TGalleryEntry& entry : ParseGalleryList(text, ProgramFolder())) {
    ++line;
    if (entry.Thumbnail.empty() && entry.Name.empty()) {
      report.Warning(file, line, W("пустая строка: в полосе на её месте будет пустая миниатюра"));
      continue;
    }
    pictures.Require(CoursePathOf(entry.Thumbnail), line);
    if (entry.Name.empty()) {
      report.Error(file, line, W("нет картинки после «=» (миниатюра=картинка;подпись): миниатюра ничего не откроет"));
      continue;
    }
    // A chosen thumbnail fires the gallery's action with the picture's name (the name alone without an action).
    const std::string name = CoursePathOf(entry.Name);
    checkCommand(report, action.empty() ? name : action + "*" + name, line);
  }
}

void CheckComboFile(TCheckReport& report, std::string_view text, const std::string& action,
                    const TItemCommandCheck& checkCommand) {
  // The box puts the chosen line's argument into its action only where "insert" stands; else it fires the action alone.
  if (action.find("insert") == std::string::npos) return;
  int line = 0;
  ForEachLine(text, [&](std::string_view written) {
    ++line;
    std::string argument(written);
    // A line without a caption gives no item.
    if (SplitFirst(argument, ";").empty()) return;
    checkCommand(report, InsertArgument(action, argument, false), line);
  });
}

void CheckListFile(TCheckReport& report, std::string_view text, const std::string& action,
                   const TItemCommandCheck& checkCommand) {
  int line = 0;
  ForEachLine(text, [&](std::string_view written) {
    ++line;
    std::string argument(written);
    SplitFirst(argument, kListArgumentMark);
    // An entry without an argument fires nothing; one with it fires the action with the argument put in.
    if (argument.empty()) return;
    if (const std::string command = InsertArgument(action, argument, true); !command.empty())
      checkCommand(report, command, line);
  });
}

void CheckTableFile(TCheckReport& report, const std::string& file, std::string_view text) {
  const TTableRead read = ReadTableFile(text);
  if (read.Empty) {
    report.Warning(file, 0, W("файл пуст: таблица останется пустой"));
    return;
  }
  if (!read.Error.empty()) {
    report.Error(file, 1, read.Error + W(": программа скажет об этом, и таблица не загрузится"));
    return;
  }
  // Lines past the cells are dropped without a word: the size in the header is likely short.
  const std::vector<std::string> lines = SplitLines(text);
  const std::size_t cells = read.Table.Cells.size();
  for (std::size_t i = cells + 1; i < lines.size(); ++i)
    if (!Trim(lines[i]).empty()) {
      report.Warning(file, static_cast<int>(i) + 1,
                     W("строки после последней ячейки не читаются: в заголовке ") + std::to_string(read.Table.Rows) +
                         "#" + std::to_string(read.Table.Columns) + W(", это ") + std::to_string(cells) +
                         W(" ячеек"));
      return;
    }
}

void CheckDiagramFile(TCheckReport& report, const std::string& file, std::string_view text) {
  const std::vector<std::string> lines = SplitLines(text);
  const TDiagramData data = ReadDiagramLines(lines);
  if (data.Entries.empty()) {
    report.Warning(file, 0, W("в файле нет ни одной строки название=число: диаграмма будет пустой"));
    return;
  }
  if (data.LeftOut > 0)
    report.Error(file, 0, W("строк больше ") + std::to_string(kMaxDiagramBars) + W(": ещё ") +
                              std::to_string(data.LeftOut) + W(" программа не покажет"));
  // The first line of each name (letter case ignored): every later one shows its value.
  std::unordered_map<std::string, int> first;
  std::size_t bar = 0;
  for (std::size_t i = 0; i < lines.size() && bar < data.Entries.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    const TDiagramEntry& entry = data.Entries[bar++];
    const int line = static_cast<int>(i) + 1;
    const auto [known, isNew] = first.try_emplace(LowerCase(entry.Name), line);
    if (!isNew) {
      report.Warning(file, line, W("столбик ") + Quoted(entry.Name) + W(" уже есть в строке ") +
                                     std::to_string(known->second) + W(": здесь будет показано значение оттуда"));
      continue;
    }
    const std::size_t equals = lines[i].find('=');
    const std::string written = equals == std::string::npos ? std::string() : Trim(lines[i].substr(equals + 1));
    if (equals == std::string::npos)
      report.Error(file, line, W("нет «=» (название=число): столбик ") + Quoted(entry.Name) + W(" будет нулевым"));
    else if (!ParseDiagramValue(written))
      report.Error(file, line, Quoted(written) + W(" — не число: столбик ") + Quoted(entry.Name) +
                                   W(" будет нулевым"));
  }
}

// Findings of one loaded file go to `report` once each and at most
// kMostFindingsPerFile; those of the control's action alone are said where
// the action is written, not again on its items.
void Merge(const TCheckReport& found, const TCheckReport& ofAction, TCheckReport& report, const std::string& file) {
  std::set<std::pair<TSeverity, std::string>> said;
  for (const TFinding& finding : ofAction.Findings()) said.emplace(finding.Severity, finding.Text);
  std::size_t kept = 0;
  std::size_t dropped = 0;
  bool droppedError = false;
  for (const TFinding& finding : found.Findings()) {
    if (!said.emplace(finding.Severity, finding.Text).second) continue;
    if (kept == kMostFindingsPerFile) {
      ++dropped;
      droppedError = droppedError || finding.Severity == TSeverity::Error;
      continue;
    }
    ++kept;
    if (finding.Severity == TSeverity::Error) report.Error(finding.File, finding.Line, finding.Text);
    else report.Warning(finding.File, finding.Line, finding.Text);
  }
  if (dropped == 0) return;
  // An error among those not shown still fails the check.
  const std::string text = W("и ещё ") + std::to_string(dropped) + W(" замечаний к этому файлу не показаны");
  if (droppedError) report.Error(file, 0, text);
  else report.Warning(file, 0, text);
}

}  // namespace

bool ReadsLoadedFile(const std::string& type) {
  for (const char* reader : {"tree", "tree_ex", "list_img", "combo_box", "list_box", "grid", "html_grid", "diagram"})
    if (type == reader) return true;
  return false;
}

void CheckLoadedFile(const TCourseFiles& files, TCheckReport& report, const std::string& type,
                     const std::string& file, const std::string& action, const TItemCommandCheck& checkCommand) {
  std::string bytes;
  if (!files.Read(file, bytes)) {
    // The control reads it through the same bound, and so gets nothing either.
    report.Error(file, 0, W("файл не читается: он больше ") + std::to_string(ReadBound(file) >> 20) +
                              W(" МБ или закрыт для чтения; программа его не загрузит"));
    return;
  }
  TCheckReport found;
  if (type == "tree") CheckTreeFile(files, found, file, bytes, TItemFileKind::Contents, action, checkCommand);
  else if (type == "tree_ex") CheckTreeFile(files, found, file, bytes, TItemFileKind::CheckBoxes, action, checkCommand);
  else if (type == "list_img") CheckGalleryFile(files, found, file, bytes, action, checkCommand);
  else if (type == "combo_box") CheckComboFile(found, bytes, action, checkCommand);
  else if (type == "list_box") CheckListFile(found, bytes, action, checkCommand);
  else if (type == "grid" || type == "html_grid") CheckTableFile(found, file, bytes);
  else if (type == "diagram") CheckDiagramFile(found, file, bytes);
  TCheckReport ofAction;
  checkCommand(ofAction, action, 0);
  Merge(found, ofAction, report, file);
}

}  // namespace kv
