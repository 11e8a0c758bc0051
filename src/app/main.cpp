// kvarnel [COURSE_DIR] [--screenshot FILE] [--script FILE [--seed N]] [--print-to FILE.pdf]: the course player.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cstdio>

#include "Dialogs.h"
#include "MessageDisplay.h"
#include "ScriptRunner.h"
#include "StartOptions.h"
#include "interpreter/PlayerLook.h"
#include "print/MetaFilePrinter.h"
#include "print/PrintViewer.h"
#include "uMain.h"
#include "util/Random.h"
#include "util/uUtils.h"

namespace {

// The command line as the application will see it, read before it exists.
QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  QString error;
  const auto options = kv::ParseStartOptions(Arguments(argc, argv), error);
  if (!options) {
    std::fprintf(stderr, "kvarnel: %s\n%s\n", qPrintable(error), qPrintable(kv::UsageText()));
    return 2;
  }
  // Nobody watches an unattended run: it draws offscreen, with a display or
  // without one, unless the platform is chosen explicitly.
  if (options->Unattended() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The Flash engine, opened with the first movie, draws with the web engine,
  // which shares its graphics contexts with the windows' only if asked before
  // the application starts. Without a movie this costs nothing.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvarnel");
  QApplication::setApplicationDisplayName(QString::fromUtf8("Кварнель"));

  const QString course = options->CourseFolder.isEmpty() ? QString(KV_DEMO_COURSE) : options->CourseFolder;
  if (!QDir(course).exists()) {
    std::fprintf(stderr, "kvarnel: no course folder %s\n", qPrintable(course));
    return 2;
  }
  QStringList script;
  if (!options->ScriptFile.isEmpty() && !kv::TScriptRunner::ReadScript(options->ScriptFile, script)) {
    std::fprintf(stderr, "kvarnel: cannot read the script %s\n", qPrintable(options->ScriptFile));
    return 2;
  }
  if (options->Seed) kv::SeedRandom(*options->Seed);
  if (!options->PrintToFile.isEmpty())
    kv::SetPrintToFile(QFileInfo(options->PrintToFile).absoluteFilePath().toLocal8Bit().toStdString());
  kv::InstallPrinting();
  kv::SetProgramFolder(QDir(course).absolutePath().toStdString());
  kv::InstallMessageDisplay(options->Unattended());
  if (options->Unattended()) kv::InstallScriptedAnswers();
  else kv::InstallFileDialog();
  kv::WearDefaultLook();

  // Set before the main window is made: a window that its start-up opens
  // modally (a description's start command) must not hold the screenshot up.
  QPointer<QWidget> shown;
  int screenshotResult = -1;
  if (!options->ScreenshotFile.isEmpty()) {
    QTimer::singleShot(300, [&] {
      QWidget* window = shown ? shown.data() : QApplication::activeModalWidget();
      const bool saved = window && window->grab().save(options->ScreenshotFile, "PNG");
      if (!saved) std::fprintf(stderr, "kvarnel: cannot write %s\n", qPrintable(options->ScreenshotFile));
      screenshotResult = saved ? 0 : 1;
      QApplication::exit(screenshotResult);
    });
  }
  kv::TScriptRunner runner(script);
  if (!options->ScriptFile.isEmpty()) runner.WatchStartUp();
  kv::TfrmMain mainWindow;
  // The screenshot was taken, or the script ran, while the main window was still being made.
  if (screenshotResult >= 0) return screenshotResult;
  if (runner.Finished()) return 0;
  shown = &mainWindow;
  mainWindow.show();
  if (!options->ScriptFile.isEmpty()) runner.Start(mainWindow);
  return QApplication::exec();
}
