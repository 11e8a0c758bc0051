#include "SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "TextCodec.h"
#include "Translation.h"
#include "util/FillArgs.h"
#include "util/Messages.h"

namespace kv {
namespace {

QString WithSuffix(const QString& file, const QString& suffix) {
  if (suffix.isEmpty() || !QFileInfo(file).suffix().isEmpty()) return file;
  return file + '.' + suffix;
}

// The script names the file in the dialog's place; it is asked, as a person
// would be, before an existing file is replaced.
std::optional<QString> ScriptedSaveFile(const std::string& title, const QString& suffix) {
  const std::optional<std::string> answer = ScriptedAnswer(title);
  if (!answer || answer->empty()) return std::nullopt;
  const QString file = QFileInfo(WithSuffix(ToQString(*answer), suffix)).absoluteFilePath();
  if (QFileInfo::exists(file) &&
      !AskUser(FillArgs(TrText("SaveDialog", "Файл %1 уже существует. Заменить его?"),
                        {FromQString(QDir::toNativeSeparators(file))})))
    return std::nullopt;
  return file;
}

}  // namespace

std::optional<QString> AskSaveFile(QWidget* owner, const std::string& title, const QString& suggested,
                                   const QString& filter, const QString& suffix) {
  if (AnswersScripted()) return ScriptedSaveFile(title, suffix);
  QFileDialog dialog(owner, ToQString(title), suggested, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog adds the suffix before it asks about replacing a file.
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace kv
