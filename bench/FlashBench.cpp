// The Flash engine's first frame and memory, against the web engine it runs
// in showing an empty page. Each mode runs in a process of its own, so that
// neither warms the other:
//   flash_bench movie PLUGIN FOLDER MOVIE   first frame cold, then warm, and memory while it plays
//   flash_bench blank                       an empty page in a web view, and memory
// Prints "NAME MILLISECONDS" and "memory KILOBYTES" lines for bench/flash.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <memory>

#include "controls/MovieEngine.h"

namespace {

// Resident memory of this process and of every process it started, in kB.
long MemoryKb() {
  long total = 0;
  const QString self = QString::number(QCoreApplication::applicationPid());
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    QFile status("/proc/" + pid + "/status");
    if (!status.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromLatin1(status.readAll());
    const bool ours = pid == self || text.contains(QRegularExpression("\\nPPid:\\s+" + self + "\\n"));
    if (!ours) continue;
    const auto match = QRegularExpression("VmRSS:\\s+(\\d+)").match(text);
    if (match.hasMatch()) total += match.captured(1).toLong();
  }
  return total;
}

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Milliseconds until the engine shows the movie's first frame.
double FirstFrame(kv::TMovieEnginePlugin& plugin, QWidget& host, const QString& folder, const QString& movie,
                  std::unique_ptr<kv::TMovieEngine>& engine) {
  QEventLoop loop;
  bool failed = false;
  kv::TMovieCallbacks callbacks;
  callbacks.Ready = [&] { loop.quit(); };
  callbacks.Failed = [&](const QString&) {
    failed = true;
    loop.quit();
  };
  QElapsedTimer clock;
  clock.start();
  engine.reset(plugin.CreateEngine(&host, folder, callbacks));
  engine->Widget()->resize(host.size());
  engine->Widget()->show();
  engine->Load(movie);
  if (!engine->Ready()) loop.exec();
  return failed ? -1 : clock.nsecsElapsed() / 1e6;
}

int Movie(const QString& pluginFile, const QString& folder, const QString& movie) {
  QPluginLoader loader(QFileInfo(pluginFile).absoluteFilePath());
  auto* plugin = qobject_cast<kv::TMovieEnginePlugin*>(loader.instance());
  if (!plugin) {
    std::fprintf(stderr, "flash_bench: %s\n", qPrintable(loader.errorString()));
    return 1;
  }
  QWidget host;
  host.resize(640, 400);
  host.show();
  std::unique_ptr<kv::TMovieEngine> engine;
  std::printf("cold %.1f\n", FirstFrame(*plugin, host, folder, movie, engine));
  RunFor(2000);
  std::printf("memory %ld\n", MemoryKb());
  engine.reset();
  std::printf("warm %.1f\n", FirstFrame(*plugin, host, folder, movie, engine));
  engine.reset();
  return 0;
}

int Blank() {
  QElapsedTimer clock;
  clock.start();
  auto view = std::make_unique<QWebEngineView>();
  view->resize(640, 400);
  view->show();
  QEventLoop loop;
  QObject::connect(view.get(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
  view->setHtml("<html><body></body></html>");
  loop.exec();
  std::printf("blank %.1f\n", clock.nsecsElapsed() / 1e6);
  RunFor(2000);
  std::printf("memory %ld\n", MemoryKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 5 && arguments[1] == "movie") return Movie(arguments[2], arguments[3], arguments[4]);
  if (arguments.size() == 2 && arguments[1] == "blank") return Blank();
  std::fprintf(stderr, "usage: flash_bench movie PLUGIN FOLDER MOVIE | flash_bench blank\n");
  return 2;
}
