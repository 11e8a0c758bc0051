// The dialogs through which the core asks the user something beyond a message:
// a file to open for an open_file(...) argument, and yes-or-no questions. A
// person gets a file dialog; an unattended run takes the answers its script
// queued, in order, and without one answers no or cancels.
#pragma once

#include <optional>
#include <string>

namespace kv {

// The file dialog of open_file(...) arguments, for a person at the screen.
void InstallFileDialog();

// Questions and file dialogs answered from the queue below; each dialog's
// question is listed with the shown messages.
void InstallScriptedAnswers();

// The answer of the next dialog (UTF-8): "yes"/"no" to a question, a file
// name to a file dialog; none cancels it.
void QueueDialogAnswer(std::optional<std::string> answer);

}  // namespace kv
