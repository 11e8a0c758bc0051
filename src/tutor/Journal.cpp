#include "Journal.h"

#include <QDir>
#include <QFileInfo>

#include "AnswerCheck.h"
#include "Options.h"
#include "TutorScreen.h"
#include "pack/gPack.h"
#include "platform/SystemServices.h"
#include "platform/Translation.h"
#include "util/DiskFile.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/ReplaceFile.h"
#include "util/TextLines.h"
#include "util/uUtils.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

constexpr int kApplicationDataFolder = 26;

QString NativeOf(const std::string& path) { return QString::fromStdString(NativePathOf(path)); }

}  // namespace

TJournal::TJournal(TTutorScreen& screen, const TDate& options) : FScreen(screen), FOptions(options) {}

std::string TJournal::Folder() const {
  return SpecialFolder(kApplicationDataFolder) + "\\" + FOptions.DirJournal + "\\";
}

bool TJournal::Exists() const {
  // The journal is read by its full path through the course's loaders, which
  // read outside the course folder only below folders allowed for it.
  AllowFolder(Folder());
  return DiskFileExists(File());
}

void TJournal::Show() {
  FScreen.Apply(TScreen::Journal);
  TSkHtml* html = FScreen.Html();
  if (!html) return;
  html->LoadPage(Exists() ? File() : kJournalTemplate);
}

// The journal folder, made when missing, must really lie in the user's data
// folder: a link standing in for it would lead the journal anywhere.
bool TJournal::MakeFolder() const {
  const std::string data = SpecialFolder(kApplicationDataFolder);
  const QString folder = NativeOf(Folder());
  if (data.empty() || !QDir().mkpath(folder)) {
    ShowMessage(FillArgs(TrText("Journal", "Журнал не записан: не удалось создать папку %1"), {DisplayPath(Folder())}));
    return false;
  }
  const QString realData = QFileInfo(NativeOf(data)).canonicalFilePath();
  const QString realFolder = QFileInfo(folder).canonicalFilePath();
  if (realData.isEmpty() || (realFolder != realData && !realFolder.startsWith(realData + '/'))) {
    ShowMessage(FillArgs(TrText("Journal", "Журнал не записан: папка %1 ведёт за пределы папки данных %2"),
                         {DisplayPath(Folder()), DisplayPath(data)}));
    return false;
  }
  return true;
}

bool TJournal::Write(const std::string& text) {
  if (!MakeFolder()) return false;
  const int error = ReplaceFile(NativePathOf(File()), text);
  if (error)
    ShowMessage(FillArgs(TrText("Journal", "Журнал не записан: %1 (%2); прежний журнал не тронут."),
                         {DisplayPath(File()), FileErrorText(error)}));
  return error == 0;
}

void TJournal::Clear() {
  TPack page;
  // Without its empty page the journal is kept, not wiped.
  if (!ReadPackFile(kJournalTemplate, page)) return;
  std::string text;
  ForEachLine(page.View(), [&](std::string_view line) {
    text += line;
    text += "\r\n";
  });
  if (Write(text)) Show();
}

bool TJournal::AppendRow(const std::string& row) {
  const std::string source = Exists() ? File() : kJournalTemplate;
  TPack journal;
  // A journal too large to read is said so and kept: it is never rewritten from a part of it.
  if (!ReadPackFile(source, journal)) return false;
  std::string text;
  if (!InsertJournalRow(SplitLines(journal.View()), row, text)) {
    ShowMessage(FillArgs(TrText("Journal", "Результат не записан в журнал: в %1 нет метки <insert>, куда вписываются строки."),
                         {source}));
    return false;
  }
  return Write(text);
}

}  // namespace kv
