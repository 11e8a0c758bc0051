// Shows the core's messages: a message box for a person at the screen, or a
// line "message: TEXT" on standard error when nobody is there to click.
#pragma once

#include <string>
#include <vector>

namespace kv {

// Interactive: every message opens a box in front of every other window of the
// player, the splash of a start-up included, and yes-or-no questions are asked
// in such a box. Unattended: messages are printed and questions keep the
// core's default answer.
void InstallMessageDisplay(bool unattended);

// Every message shown so far, in order (UTF-8).
const std::vector<std::string>& ShownMessages();

// Lists a dialog that was answered without a box (UTF-8), printed like a message.
void RecordShown(const std::string& text);

}  // namespace kv
