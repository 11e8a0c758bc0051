// The player's command line: kvarnel [COURSE] [--screenshot FILE] [--script FILE [--seed N]] [--print-to FILE.pdf],
// with --help and --version.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

enum class TStartAction { Run, Help, Version, UsageError };

struct TStartOptions {
  TStartAction Action = TStartAction::Run;
  QString Error;          // a usage error, said before the usage
  QString CourseFolder;   // as given: a course folder or its interface.dat; empty: the demo course
  QString ScreenshotFile; // set: write the main window as PNG and quit
  QString ScriptFile;     // set: run the script of user actions, then quit
  std::optional<quint32> Seed;  // makes every random draw repeatable
  QString PrintToFile;    // set: every print goes to this PDF, without a dialog

  // Nobody is there to click message boxes away.
  bool Unattended() const { return !ScreenshotFile.isEmpty() || !ScriptFile.isEmpty(); }
};

TStartOptions ParseStartOptions(const QStringList& arguments);

// What --help prints.
QString UsageText();

// The folder of the course that `path` names: a folder holding interface.dat
// or struct_main.txt, or the interface.dat of one. Empty when it names none,
// with `error` saying why.
QString CourseFolderOf(const QString& path, QString& error);

}  // namespace kv
