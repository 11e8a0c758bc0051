#include "StartOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kv {
namespace {

QList<QCommandLineOption> Options() {
  return {
      {{"h", "help"}, "Show this help and quit."},
      {{"v", "version"}, "Show the version and quit."},
      {"screenshot", "Open the course, write the main window to FILE (PNG) and quit.", "FILE"},
      {"script", "Run the user actions in FILE (one a line), then quit.", "FILE"},
      {"seed", "Make every random draw repeatable (a whole number).", "N"},
      {"print-to", "Send every print of the run to FILE, a PDF, without a dialog.", "FILE.pdf"},
  };
}

TStartOptions Failed(const QString& error) {
  TStartOptions options;
  options.Action = TStartAction::UsageError;
  options.Error = error;
  return options;
}

// A file of the folder, whatever the letter case of its name: courses come from Windows.
bool HasFile(const QDir& folder, const QString& name) {
  const QStringList found = folder.entryList(QDir::Files);
  return std::any_of(found.begin(), found.end(),
                     [&](const QString& file) { return file.compare(name, Qt::CaseInsensitive) == 0; });
}

}  // namespace

TStartOptions ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOptions(Options());
  parser.addPositionalArgument("course", "", "[COURSE]");
  if (!parser.parse(arguments)) return Failed(parser.errorText());
  if (parser.isSet("help")) {
    TStartOptions options;
    options.Action = TStartAction::Help;
    return options;
  }
  if (parser.isSet("version")) {
    TStartOptions options;
    options.Action = TStartAction::Version;
    return options;
  }
  const QStringList courses = parser.positionalArguments();
  if (courses.size() > 1) return Failed("more than one course given: " + courses.join(", "));
  TStartOptions options;
  if (!courses.isEmpty()) options.CourseFolder = courses.first();
  options.ScreenshotFile = parser.value("screenshot");
  options.ScriptFile = parser.value("script");
  options.PrintToFile = parser.value("print-to");
  if (parser.isSet("seed")) {
    bool ok = false;
    options.Seed = parser.value("seed").toUInt(&ok);
    if (!ok) return Failed("--seed needs a whole number, not " + parser.value("seed"));
  }
  return options;
}

QString UsageText() {
  QString text =
      "usage: kvarnel [COURSE] [--screenshot FILE] [--script FILE [--seed N]] [--print-to FILE.pdf]\n"
      "Opens the school textbook in COURSE: a course folder (holding interface.dat or\n"
      "struct_main.txt) or its interface.dat; without COURSE, the demo course.\n"
      "--screenshot and --script run unattended, without a display if there is none.\n\n";
  for (const QCommandLineOption& option : Options()) {
    QString names;
    for (const QString& name : option.names()) names += (names.isEmpty() ? "" : ", ") + QString(name.size() == 1 ? "-" : "--") + name;
    if (!option.valueName().isEmpty()) names += " " + option.valueName();
    text += "  " + names.leftJustified(22) + " " + option.description() + "\n";
  }
  return text + "\nexit status: 0 done, 1 no course or no display to show it on, 2 usage error\n";
}

QString CourseFolderOf(const QString& path, QString& error) {
  const QFileInfo info(path);
  if (!info.exists()) {
    error = "there is no " + path;
    return {};
  }
  if (info.isFile()) {
    if (info.fileName().compare("interface.dat", Qt::CaseInsensitive) == 0) return info.absolutePath();
    error = path + " is no course: give its folder, or the interface.dat in it";
    return {};
  }
  const QDir folder(info.absoluteFilePath());
  if (!folder.isReadable()) {
    error = "the folder " + path + " cannot be read";
    return {};
  }
  if (!HasFile(folder, "interface.dat") && !HasFile(folder, "struct_main.txt")) {
    error = "the folder " + path + " holds no course: neither interface.dat nor struct_main.txt";
    return {};
  }
  return folder.absolutePath();
}

}  // namespace kv
