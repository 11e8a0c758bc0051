// The dialog that asks where to save a file, answered by the script in an
// unattended run.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace kv {

// The file the user chooses, starting from `suggested`; none when cancelled.
// `suffix` ("jpg") is added to a name given without one. An existing file is
// only chosen when the user agrees to replace it.
std::optional<QString> AskSaveFile(QWidget* owner, const std::string& title, const QString& suggested,
                                   const QString& filter, const QString& suffix);

}  // namespace kv
