// kvarnel [COURSE] [--screenshot FILE] [--script FILE [--seed N]] [--print-to FILE.pdf]: the course player.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <clocale>
#include <cstdio>

#include "Dialogs.h"
#include "MessageDisplay.h"
#include "ScriptRunner.h"
#include "StartOptions.h"
#include "interpreter/PlayerLook.h"
#include "platform/Translation.h"
#include "print/MetaFilePrinter.h"
#include "print/PrintViewer.h"
#include "uMain.h"
#include "util/Random.h"
#include "util/uUtils.h"

namespace {

// The demo course: the one installed beside the player, else the one of the
// build tree it was built in. Asked before the application exists, so the
// player's folder comes from the system, not from Qt.
QString DemoCourse() {
  const QString installed =
      QFileInfo("/proc/self/exe").canonicalPath() + "/" + KV_DEMO_RELATIVE_DIR;
  return QFileInfo(installed).isDir() ? QDir(installed).absolutePath() : QString(KV_DEMO_COURSE);
}

// The command line as the application will see it, read before it exists.
QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void ShowStartError(int argc, char** argv, const QString& error) {
  QApplication app(argc, argv);
  kv::InstallTranslations();
  kv::WearDefaultLook();
  QMessageBox::critical(nullptr, QString::fromUtf8("Кварнель"), error);
}

}  // namespace

int main(int argc, char** argv) {
  kv::LoadPlayerTranslation();
  const kv::TStartOptions options = kv::ParseStartOptions(Arguments(argc, argv));
  switch (options.Action) {
    case kv::TStartAction::Help:
      std::fputs(qPrintable(kv::UsageText()), stdout);
      return 0;
    case kv::TStartAction::Version:
      std::printf("kvarnel %s\n", KV_VERSION);
      return 0;
    case kv::TStartAction::UsageError:
      std::fprintf(stderr, "kvarnel: %s\n\n%s", qPrintable(options.Error), qPrintable(kv::UsageText()));
      return 2;
    case kv::TStartAction::Run:
      break;
  }
  // Nobody watches an unattended run: it draws offscreen, with a display or
  // without one, unless the platform is chosen explicitly.
  const bool chosenPlatform = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  if (options.Unattended() && !chosenPlatform) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool displayed = options.Unattended() || chosenPlatform || !qEnvironmentVariableIsEmpty("DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  QString error;
  const QString course =
      kv::CourseFolderOf(options.CourseFolder.isEmpty() ? DemoCourse() : options.CourseFolder, error);
  if (course.isEmpty()) {
    std::fprintf(stderr, "kvarnel: %s\n", qPrintable(error));
    // Opened from a file manager, nobody reads standard error: say it in a window.
    if (!options.Unattended() && displayed) ShowStartError(argc, argv, error);
    return 1;
  }
  // Without a display Qt would abort with a message about its plugins.
  if (!displayed) {
    std::fprintf(stderr, "kvarnel: %s\n",
                 qPrintable(kv::Tr("Start", "нет дисплея, чтобы показать курс (не задан ни DISPLAY, ни WAYLAND_DISPLAY); "
                                            "--screenshot и --script работают и без него")));
    return 1;
  }
  // The Flash engine, opened with the first movie, draws with the web engine,
  // which shares its graphics contexts with the windows' only if asked before
  // the application starts. Without a movie this costs nothing.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // Qt puts the C library under the user's locale; under one that writes
  // decimals with a comma (Russian among them), strtod would read a page's
  // "1.5em" as 1. Numbers in courses are written with a point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName("kvarnel");
  QApplication::setApplicationVersion(KV_VERSION);
  QApplication::setApplicationDisplayName(QString::fromUtf8("Кварнель"));
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName("org.kvarnel.Kvarnel");
  kv::InstallTranslations();

  QStringList script;
  if (!options.ScriptFile.isEmpty() && !kv::TScriptRunner::ReadScript(options.ScriptFile, script)) {
    std::fprintf(stderr, "kvarnel: %s\n",
                 qPrintable(kv::Tr("Start", "не удаётся прочитать сценарий %1").arg(options.ScriptFile)));
    return 2;
  }
  if (options.Seed) kv::SeedRandom(*options.Seed);
  if (!options.PrintToFile.isEmpty())
    kv::SetPrintToFile(QFileInfo(options.PrintToFile).absoluteFilePath().toLocal8Bit().toStdString());
  kv::InstallPrinting();
  kv::SetProgramFolder(QDir(course).absolutePath().toStdString());
  kv::InstallMessageDisplay(options.Unattended());
  if (options.Unattended()) kv::InstallScriptedAnswers();
  else kv::InstallFileDialog();
  kv::WearDefaultLook();

  // Set before the main window is made: a window that its start-up opens
  // modally (a description's start command) must not hold the screenshot up.
  QPointer<QWidget> shown;
  int screenshotResult = -1;
  if (!options.ScreenshotFile.isEmpty()) {
    QTimer::singleShot(300, [&] {
      QWidget* window = shown ? shown.data() : QApplication::activeModalWidget();
      const bool saved = window && window->grab().save(options.ScreenshotFile, "PNG");
      if (!saved)
        std::fprintf(stderr, "kvarnel: %s\n",
                     qPrintable(kv::Tr("Start", "не удаётся записать %1").arg(options.ScreenshotFile)));
      screenshotResult = saved ? 0 : 1;
      QApplication::exit(screenshotResult);
    });
  }
  kv::TScriptRunner runner(script);
  if (!options.ScriptFile.isEmpty()) runner.WatchStartUp();
  kv::TfrmMain mainWindow;
  // The screenshot was taken, or the script ran, while the main window was still being made.
  if (screenshotResult >= 0) return screenshotResult;
  if (runner.Finished()) return 0;
  shown = &mainWindow;
  mainWindow.show();
  if (!options.ScriptFile.isEmpty()) runner.Start(mainWindow);
  return QApplication::exec();
}
