/*
 * Installs how the core asks for files and answers questions: either a real Qt open-file dialog,
 * or scripted answers that QueueDialogAnswer puts in one shared queue. Each scripted dialog takes
 * the next answer in order, lists the question and its outcome through RecordShown, and converts
 * text from UTF-8 to CP1251 on the way in. An empty queue counts as no or cancel.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <deque>

#include "MessageDisplay.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// A function-local static, so the queue exists on first use and every installed handler shares it.
std::deque<std::optional<std::string>>& Answers() {
  static std::deque<std::optional<std::string>> answers;
  return answers;
}

// An empty queue gives nullopt, the same as a queued cancel.
std::optional<std::string> NextAnswer() {
  if (Answers().empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(Answers().front());
  Answers().pop_front();
  return answer;
}

}  // namespace

void InstallFileDialog() {
  SetFileAsker([](const std::string& filter) {
    const QString name = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString(), QString::fromStdString(NativeProgramFolder()),
        ToQString(filter) + ";;" + Tr("Dialogs", "Все файлы (*)"));
    return FromQString(name);
  });
}

void InstallScriptedAnswers() {
  SetQuestionSink([](const std::string& question) {
    const std::optional<std::string> answer = NextAnswer();
    // Only "yes", "да" or "1" count as yes; any other text, or no answer, means no.
    const bool yes = answer && (*answer == "yes" || *answer == "да" || *answer == "1");
    RecordShown("question: " + Cp1251ToUtf8(question) + " -> " + (yes ? "yes" : "no"));
    return yes;
  });
  SetFileAsker([](const std::string& filter) {
    const std::optional<std::string> answer = NextAnswer();
    RecordShown("file dialog: " + Cp1251ToUtf8(filter) + " -> " + (answer ? *answer : std::string("cancel")));
    // A cancel reaches the core as an empty file name.
    return answer ? Utf8ToCp1251(*answer) : std::string();
  });
  SetAnswerSource([](const std::string& question) -> std::optional<std::string> {
    const std::optional<std::string> answer = NextAnswer();
    RecordShown("dialog: " + Cp1251ToUtf8(question) + " -> " + (answer ? *answer : std::string("cancel")));
    if (!answer) return std::nullopt;
    return Utf8ToCp1251(*answer);
  });
}

void QueueDialogAnswer(std::optional<std::string> answer) { Answers().push_back(std::move(answer)); }

}  // namespace kv
