/*
 * Parses the player's command line into a TStartOptions, builds the --help text from the same
 * option table, and resolves a course path to its folder. ParseStartOptions runs Qt's parser over
 * Options() and returns early for help, then version. Every error goes through Failed, worded here
 * rather than by Qt. UsageText and ParseError both walk Options(), so an option added there shows
 * in the usage and gets the missing-value check. CourseFolderOf stands apart and checks only the
 * file system.
 */
#include "StartOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/Translation.h"

namespace kv {
namespace {

// An option with a value name takes a value, and that name is what the usage text prints after it.
QList<QCommandLineOption> Options() {
  const QString file = Tr("StartOptions", "ФАЙЛ");
  return {
      {{"h", "help"}, Tr("StartOptions", "Показать эту справку и выйти.")},
      {{"v", "version"}, Tr("StartOptions", "Показать версию и выйти.")},
      {"screenshot", Tr("StartOptions", "Открыть курс, записать главное окно в ФАЙЛ (PNG) и выйти."), file},
      {"script", Tr("StartOptions", "Выполнить действия из ФАЙЛА (по одному в строке) и выйти."), file},
      {"seed", Tr("StartOptions", "Сделать случайный выбор повторяемым (целое число)."), "N"},
      {"print-to", Tr("StartOptions", "Отправить всё, что печатается, в ФАЙЛ PDF, без диалога."), file + ".pdf"},
  };
}

// An option's name as it is typed.
QString Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

// Only Action and Error are set; every other field keeps its default.
TStartOptions Failed(const QString& error) {
  TStartOptions options;
  options.Action = TStartAction::UsageError;
  options.Error = error;
  return options;
}

// A file of the folder, whatever the letter case of its name: courses come from Windows.
bool HasFile(const QDir& folder, const QString& name) {
  // Only files are listed, so a subfolder that happens to be called interface.dat does not count.
  const QStringList found = folder.entryList(QDir::Files);
  return std::any_of(found.begin(), found.end(),
                     [&](const QString& file) { return file.compare(name, Qt::CaseInsensitive) == 0; });
}

// Qt words its parse errors in English, and its translations wait for the
// application object, which does not exist yet: the common errors are ours.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  // Only the first unknown name is reported, typed as given: "x" becomes "-x", "foo" becomes
  // "--foo".
  if (!unknown.isEmpty()) return Tr("StartOptions", "неизвестный параметр %1").arg(Dashed(unknown.first()));
  // Qt takes whatever follows an option as its value: only the last argument can lack one.
  for (const QCommandLineOption& option : Options())
    if (!option.valueName().isEmpty() && arguments.last() == Dashed(option.names().first()))
      return Tr("StartOptions", "после %1 нужно значение").arg(arguments.last());
  // Any other failure falls back to Qt's own English text.
  return parser.errorText();
}

}  // namespace

TStartOptions ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOptions(Options());
  // Registered only for the usage; Qt accepts any number of positionals, so the count is checked
  // below.
  parser.addPositionalArgument("course", "", "[COURSE]");
  if (!parser.parse(arguments)) return Failed(ParseError(parser, arguments));
  // Help is tested before version, so giving both prints the help.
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
  if (courses.size() > 1) return Failed(Tr("StartOptions", "указано больше одного курса: %1").arg(courses.join(", ")));
  TStartOptions options;
  if (!courses.isEmpty()) options.CourseFolder = courses.first();
  // value() is empty for an unset option, which Unattended() and main read as "not asked for".
  options.ScreenshotFile = parser.value("screenshot");
  options.ScriptFile = parser.value("script");
  options.PrintToFile = parser.value("print-to");
  if (parser.isSet("seed")) {
    bool ok = false;
    // toUInt fails on a negative, non-numeric or over-32-bit text; the options already filled are
    // then dropped by the Failed return.
    options.Seed = parser.value("seed").toUInt(&ok);
    if (!ok) return Failed(Tr("StartOptions", "для --seed нужно целое число, а не %1").arg(parser.value("seed")));
  }
  return options;
}

QString UsageText() {
  QString text = Tr("StartOptions",
                    "Использование: kvarnel [КУРС] [--screenshot ФАЙЛ] [--script ФАЙЛ [--seed N]] [--print-to ФАЙЛ.pdf]\n"
                    "Открывает школьный учебник КУРС: папку курса (в ней лежит interface.dat или\n"
                    "struct_main.txt) или её interface.dat; без КУРСА открывает демонстрационный курс.\n"
                    "--screenshot и --script работают без участия человека, и без дисплея, если его нет.\n");
  text += "\n";
  for (const QCommandLineOption& option : Options()) {
    QString names;
    for (const QString& name : option.names()) names += (names.isEmpty() ? "" : ", ") + Dashed(name);
    if (!option.valueName().isEmpty()) names += " " + option.valueName();
    // Names are padded to 22 columns; a longer one is not cut and pushes its description right.
    text += "  " + names.leftJustified(22) + " " + option.description() + "\n";
  }
  return text + "\n" + Tr("StartOptions", "Код выхода: 0 готово, 1 нет курса или дисплея, 2 ошибка в командной строке.") +
         "\n";
}

QString CourseFolderOf(const QString& path, QString& error) {
  const QFileInfo info(path);
  if (!info.exists()) {
    error = Tr("StartOptions", "нет ни файла, ни папки %1").arg(path);
    return {};
  }
  if (info.isFile()) {
    // An interface.dat in any letter case stands for the folder holding it.
    if (info.fileName().compare("interface.dat", Qt::CaseInsensitive) == 0) return info.absolutePath();
    error = Tr("StartOptions", "%1 не курс: укажите папку курса или interface.dat в ней").arg(path);
    return {};
  }
  const QDir folder(info.absoluteFilePath());
  if (!folder.isReadable()) {
    error = Tr("StartOptions", "папку %1 не удаётся прочитать").arg(path);
    return {};
  }
  // Either marker file, in any letter case, makes a course folder.
  if (!HasFile(folder, "interface.dat") && !HasFile(folder, "struct_main.txt")) {
    error = Tr("StartOptions", "в папке %1 нет курса: нет ни interface.dat, ни struct_main.txt").arg(path);
    return {};
  }
  // Always absolute, even when `path` was relative.
  return folder.absolutePath();
}

}  // namespace kv
