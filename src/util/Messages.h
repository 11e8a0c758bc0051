// How the core shows a message to the user. The core only knows a sink:
// the player installs one that opens a message box (or records the text in
// a script run), tools print to standard error, tests capture.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kv {

// Text is Windows-1251.
using TMessageSink = std::function<void(const std::string& text)>;

// Shows a message through the installed sink (standard error by default).
void ShowMessage(const std::string& text);

// Installs a sink and returns the one it replaces; an empty sink restores the default.
TMessageSink SetMessageSink(TMessageSink sink);

// Asks the user a yes-or-no question (Windows-1251) and tells whether the
// answer was yes. Without a person to ask (the default), the answer is no:
// whatever was asked about does not happen.
using TQuestionSink = std::function<bool(const std::string& question)>;
bool AskUser(const std::string& question);
TQuestionSink SetQuestionSink(TQuestionSink sink);

// The answer of a dialog that asks for a text: a page number, a page range,
// a file name to save to. An unattended run answers in the dialog's place
// from its script through the installed source (nullopt: cancelled); without
// a source, the dialog itself asks the person there.
using TAnswerSource = std::function<std::optional<std::string>(const std::string& question)>;
TAnswerSource SetAnswerSource(TAnswerSource source);
bool AnswersScripted();
std::optional<std::string> ScriptedAnswer(const std::string& question);

}  // namespace kv
