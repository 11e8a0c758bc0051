// The Flash plugin as the player uses it: opened with QPluginLoader from the
// build, one engine driven through its interface on the generated test movies. One
// process for every case, so the engine's web page stays warm between them,
// and the program ends as the player does: through the event loop's end.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPluginLoader>
#include <QTcpServer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TestMovies.h"
#include "TestSupport.h"
#include "controls/MovieEngine.h"
#include "flash/SwfWriter.h"

namespace kv {
namespace {

using namespace testmovies;

// A movie whose first frame loads movies from elsewhere into levels of its
// own, then says so.
TBytes ReachingMovie(const std::vector<std::string>& urls) {
  TSwfWriter movie(6, kWidth, kHeight, kFrameRate);
  TSwfActions actions;
  int level = 5;
  for (const std::string& url : urls) actions.GetUrl(url, "_level" + std::to_string(level++));
  movie.DoAction(actions.FsCommand("asked", ""));
  movie.ShowFrame();
  movie.ShowFrame();
  return movie.Finish();
}

// A movie that gives itself away if it ever plays.
TBytes BetrayingMovie() {
  TSwfWriter movie(6, kWidth, kHeight, kFrameRate);
  movie.DoAction(TSwfActions().FsCommand("escaped", ""));
  movie.ShowFrame();
  return movie.Finish();
}

// --- Waiting on the event loop.

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

void Pause(int ms) { WaitFor([] { return false; }, ms); }

// --- The plugin and the engine under test.

TMovieEnginePlugin* gPlugin = nullptr;

struct THeard {
  std::vector<std::pair<QString, QString>> Commands;
  std::vector<QString> Failures;
  int Readies = 0;
  void Clear() { *this = {}; }
};

class TMovies {
 public:
  TMovies() : FHost(std::make_unique<QWidget>()) {
    FHost->resize(400, 300);
    FHost->show();
    FCourse = Folder() + "course/";
    std::filesystem::create_directories(FCourse);
  }
  std::string Folder() const { return FTemp.Native(); }
  QString Course() const { return QString::fromStdString(FCourse); }
  std::string Write(const std::string& relative, const TBytes& bytes) const {
    return FTemp.Write(relative, std::string(bytes.begin(), bytes.end()));
  }
  // A generated test movie, copied into the course (or where `relative` says).
  std::string TestMovie(const std::string& name, const std::string& relative = "") const {
    const std::string path = FTemp.Native() + (relative.empty() ? "course/" + name : relative);
    std::filesystem::copy_file(std::string(KV_TEST_MOVIES) + "/" + name, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  TMovieEngine& Engine() {
    if (!FEngine) {
      TMovieCallbacks callbacks;
      callbacks.FSCommand = [this](const QString& c, const QString& a) { Heard.Commands.emplace_back(c, a); };
      callbacks.Failed = [this](const QString& message) { Heard.Failures.push_back(message); };
      callbacks.Ready = [this] { ++Heard.Readies; };
      FEngine.reset(gPlugin->CreateEngine(FHost.get(), Course(), callbacks));
      FEngine->Widget()->resize(400, 300);
      FEngine->Widget()->show();
    }
    return *FEngine;
  }
  void DropEngine() { FEngine.reset(); }
  void Close() {
    FEngine.reset();
    FHost.reset();
  }
  // Loads a movie and waits for its first frame or its failure; the time it took, in ms.
  qint64 Load(const std::string& path) {
    Heard.Clear();
    QElapsedTimer clock;
    clock.start();
    Engine().Load(QString::fromStdString(path));
    WaitFor([this] { return Heard.Readies > 0; }, 30000);
    return clock.elapsed();
  }

  THeard Heard;

 private:
  test::TTempCourse FTemp;
  std::string FCourse;
  std::unique_ptr<QWidget> FHost;
  std::unique_ptr<TMovieEngine> FEngine;
};

TMovies* gMovies = nullptr;
qint64 gColdMs = 0;

TEST(RufflePlugin, PlaysFlashMoviesOnly) {
  const std::pair<QByteArray, bool> cases[] = {
      {"FWS\x06", true}, {"CWS\x08", true}, {"ZWS\x0d", true},
      {"GIF89a", false}, {"fws\x06", false}, {"FW", false}, {"", false},
  };
  for (const auto& [head, plays] : cases) EXPECT_EQ(gPlugin->Plays(head), plays) << head.toStdString();
}

TEST(RuffleEngine, ShowsTheFirstFrameAndPassesTheMoviesCommands) {
  gColdMs = gMovies->Load(gMovies->TestMovie("frames.swf"));
  TMovieEngine& engine = gMovies->Engine();
  ASSERT_EQ(gMovies->Heard.Readies, 1);
  ASSERT_TRUE(gMovies->Heard.Failures.empty()) << gMovies->Heard.Failures.front().toStdString();
  EXPECT_TRUE(engine.Ready());
  EXPECT_EQ(engine.Name(), "ruffle");
  EXPECT_EQ(engine.TotalFrames(), kFrames);
  EXPECT_TRUE(engine.Playing());
  ASSERT_TRUE(WaitFor([] { return !gMovies->Heard.Commands.empty(); }, 5000));
  EXPECT_EQ(gMovies->Heard.Commands.front(), std::make_pair(QString(kCommand), QString(kCommandArguments)));
  // The movie stops itself on its last frame.
  EXPECT_TRUE(WaitFor([&] { return engine.CurrentFrame() == kFrames - 1 && !engine.Playing(); }, 5000));
  std::cout << "first frame of a cold engine: " << gColdMs << " ms\n";
}

TEST(RuffleEngine, StopHoldsTheFrameGotoFrameMovesAndPlayAdvances) {
  gMovies->Load(gMovies->TestMovie("loop.swf"));
  TMovieEngine& engine = gMovies->Engine();
  ASSERT_TRUE(engine.Ready());
  EXPECT_EQ(engine.TotalFrames(), kLoopFrames);
  engine.GotoFrame(3);
  EXPECT_EQ(engine.CurrentFrame(), 3);
  EXPECT_FALSE(engine.Playing());
  Pause(700);   // several frames' time, and several reports from the page
  EXPECT_EQ(engine.CurrentFrame(), 3);
  EXPECT_FALSE(engine.Playing());
  engine.GotoFrame(99);   // past the end: the last frame
  EXPECT_EQ(engine.CurrentFrame(), kLoopFrames - 1);
  Pause(300);
  EXPECT_EQ(engine.CurrentFrame(), kLoopFrames - 1);

  engine.GotoFrame(1);
  engine.Play();
  EXPECT_TRUE(engine.Playing());
  EXPECT_TRUE(WaitFor([&] { return engine.CurrentFrame() != 1; }, 3000));
  engine.Stop();
  EXPECT_FALSE(engine.Playing());
  Pause(300);
  const int held = engine.CurrentFrame();
  Pause(500);
  EXPECT_EQ(engine.CurrentFrame(), held);
  EXPECT_FALSE(engine.Playing());
}

TEST(RuffleEngine, WithoutLoopingTheMovieRestsOnItsLastFrame) {
  TMovieEngine& engine = gMovies->Engine();
  engine.SetLoop(false);
  engine.GotoFrame(kLoopFrames - 4);
  engine.Play();
  EXPECT_TRUE(WaitFor([&] { return engine.CurrentFrame() == kLoopFrames - 1 && !engine.Playing(); }, 5000));
  Pause(500);
  EXPECT_EQ(engine.CurrentFrame(), kLoopFrames - 1);
  engine.SetLoop(true);
}

// Packed and newer movies play as the plain one does.
TEST(RuffleEngine, PlaysCompressedAndNewerMovies) {
  for (const char* name : {"compressed.swf", "lzma.swf", "v8.swf"}) {
    gMovies->Load(gMovies->TestMovie(name));
    EXPECT_EQ(gMovies->Heard.Readies, 1) << name;
    EXPECT_TRUE(gMovies->Heard.Failures.empty()) << name;
    EXPECT_EQ(gMovies->Engine().TotalFrames(), kFrames) << name;
    EXPECT_TRUE(WaitFor([] { return !gMovies->Heard.Commands.empty(); }, 5000)) << name;
  }
}

TEST(RuffleEngine, MoviesItCannotPlayFailWithAMessage) {
  namespace fs = std::filesystem;
  const std::string outside = gMovies->TestMovie("loop.swf", "elsewhere.swf");
  const std::string course = gMovies->Course().toStdString();
  fs::create_symlink(outside, course + "link.swf");
  struct TCase {
    std::string Path;
    const char* Says;   // a part of the message
  };
  const TCase cases[] = {
      {outside, "вне папки курса"},
      {course + "../elsewhere.swf", "вне папки курса"},
      {course + "link.swf", "вне папки курса"},
      {course + "none.swf", "Не найден файл"},
      {gMovies->TestMovie("junk.swf"), "junk.swf"},
      {gMovies->TestMovie("empty.swf"), "empty.swf"},
      {gMovies->TestMovie("truncated.swf"), "truncated.swf"},
  };
  for (const TCase& c : cases) {
    gMovies->Load(c.Path);
    EXPECT_EQ(gMovies->Heard.Readies, 1) << c.Path;
    ASSERT_EQ(gMovies->Heard.Failures.size(), 1u) << c.Path;
    EXPECT_TRUE(gMovies->Heard.Failures[0].contains(QString::fromUtf8(c.Says)))
        << c.Path << ": " << gMovies->Heard.Failures[0].toStdString();
    EXPECT_TRUE(gMovies->Engine().Ready());
    EXPECT_FALSE(gMovies->Engine().Playing());
  }
  // The engine plays again after them.
  gMovies->Load(course + "loop.swf");
  EXPECT_TRUE(gMovies->Heard.Failures.empty());
  EXPECT_EQ(gMovies->Engine().TotalFrames(), kLoopFrames);
}

// Nor the disk outside the player's scheme: a movie beside the course, or in
// it, loaded by its file address never plays.
TEST(RuffleEngine, MoviesCannotReachTheNetworkOrTheDisk) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
  const std::string outside = gMovies->Write("spy.swf", BetrayingMovie());
  const std::string inside = gMovies->Write("course/spy.swf", BetrayingMovie());
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/leak.swf",
      "file://" + outside,
      "file://" + inside,
  };
  gMovies->Load(gMovies->Write("course/leak.swf", ReachingMovie(urls)));
  ASSERT_TRUE(gMovies->Heard.Failures.empty());
  // The movie runs on (its FSCommand comes after the requests) while they go nowhere.
  EXPECT_TRUE(WaitFor([] { return !gMovies->Heard.Commands.empty(); }, 5000));
  Pause(1500);
  EXPECT_EQ(connections, 0);
  for (const auto& [command, arguments] : gMovies->Heard.Commands) EXPECT_EQ(command, "asked");
}

TEST(RuffleEngine, ActionScript3MoviesPlayWithoutFrameControl) {
  gMovies->Load(gMovies->TestMovie("as3.swf"));
  TMovieEngine& engine = gMovies->Engine();
  EXPECT_EQ(gMovies->Heard.Readies, 1);
  EXPECT_TRUE(gMovies->Heard.Failures.empty());
  EXPECT_EQ(engine.TotalFrames(), 0);
  engine.GotoFrame(2);
  EXPECT_EQ(engine.CurrentFrame(), 0);
  engine.Stop();
  EXPECT_FALSE(engine.Playing());
  engine.Play();
  EXPECT_TRUE(engine.Playing());
}

// The rate is the control's to limit: the bridge passes every command, in
// order, and the engine goes on answering.
TEST(RuffleEngine, AFloodOfCommandsPassesInOrder) {
  gMovies->Load(gMovies->TestMovie("flood.swf"));
  ASSERT_TRUE(gMovies->Heard.Failures.empty());
  const std::size_t many = 3 * kFloodPerFrame * static_cast<std::size_t>(kFloodFrameRate);   // three seconds' worth
  ASSERT_TRUE(WaitFor([&] { return gMovies->Heard.Commands.size() >= many; }, 10000));
  for (std::size_t i = 0; i < many; ++i) {
    const int frame = static_cast<int>(i / kFloodPerFrame) % 30, within = static_cast<int>(i % kFloodPerFrame);
    ASSERT_EQ(gMovies->Heard.Commands[i], std::make_pair(QString("nil"), QString("%1.%2").arg(frame).arg(within))) << i;
  }
  gMovies->Engine().GotoFrame(2);
  Pause(300);
  EXPECT_EQ(gMovies->Engine().CurrentFrame(), 2);
}

// A window's controls are built, and their movies loaded, before it shows. A
// page out of sight runs no frames: the movie is ready without frame control
// (so that nobody waits on it), and gets its frames once its window shows.
// Beside it, a second engine plays a movie of its own.
TEST(RuffleEngine, AMovieLoadedOutOfSightGetsItsFramesOnceShown) {
  std::vector<QString> heard;
  int readies = 0;
  TMovieCallbacks callbacks;
  callbacks.FSCommand = [&](const QString& command, const QString&) { heard.push_back(command); };
  callbacks.Ready = [&] { ++readies; };
  auto window = std::make_unique<QWidget>();
  window->resize(400, 300);
  std::unique_ptr<TMovieEngine> hidden(gPlugin->CreateEngine(window.get(), gMovies->Course(), callbacks));
  hidden->Widget()->resize(400, 300);
  gMovies->Load(gMovies->TestMovie("loop.swf"));
  hidden->Load(QString::fromStdString(gMovies->TestMovie("frames.swf")));
  ASSERT_TRUE(WaitFor([&] { return readies == 1; }, 20000));
  EXPECT_TRUE(hidden->Ready());
  EXPECT_EQ(hidden->TotalFrames(), 0);
  EXPECT_TRUE(heard.empty());

  window->show();
  EXPECT_TRUE(WaitFor([&] { return hidden->TotalFrames() == kFrames; }, 5000));
  EXPECT_TRUE(WaitFor([&] { return !heard.empty(); }, 5000));
  EXPECT_EQ(heard.front(), kCommand);
  EXPECT_TRUE(gMovies->Heard.Commands.empty());   // the loop sends none
  hidden->GotoFrame(7);
  gMovies->Engine().GotoFrame(2);
  Pause(300);
  EXPECT_EQ(hidden->CurrentFrame(), 7);
  EXPECT_EQ(gMovies->Engine().CurrentFrame(), 2);
  EXPECT_EQ(readies, 1);
  // A window goes with its controls' widgets before their engines go: the
  // page outlives its view and waits warm for the next engine.
  window.reset();
  hidden.reset();
}

// A build or an install without Ruffle's files (npm was missing or offline):
// the plugin loads, and its engines say why they cannot play.
TEST(RufflePlugin, WithoutRuffleEveryMovieFailsWithANotice) {
  const std::string folder = gMovies->Folder() + "bare/";
  std::filesystem::create_directories(folder);
  const std::string copy = folder + "libkvarnel_flash.so";
  std::filesystem::copy_file(KV_FLASH_PLUGIN, copy);
  QPluginLoader loader(QString::fromStdString(copy));
  auto* plugin = qobject_cast<TMovieEnginePlugin*>(loader.instance());
  ASSERT_TRUE(plugin) << loader.errorString().toStdString();
  std::vector<QString> failures;
  int readies = 0;
  TMovieCallbacks callbacks;
  callbacks.Failed = [&](const QString& message) { failures.push_back(message); };
  callbacks.Ready = [&] { ++readies; };
  QWidget parent;
  std::unique_ptr<TMovieEngine> engine(plugin->CreateEngine(&parent, gMovies->Course(), callbacks));
  engine->Load(gMovies->Course() + "loop.swf");
  ASSERT_TRUE(WaitFor([&] { return readies > 0; }, 2000));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].contains("Ruffle")) << failures[0].toStdString();
  EXPECT_TRUE(engine->Ready());
  EXPECT_FALSE(engine->Playing());
}

TEST(RuffleEngine, ANewEngineStartsFromTheWarmPage) {
  gMovies->DropEngine();
  const qint64 warm = gMovies->Load(gMovies->Course().toStdString() + "frames.swf");
  EXPECT_EQ(gMovies->Heard.Readies, 1);
  EXPECT_TRUE(gMovies->Heard.Failures.empty());
  EXPECT_EQ(gMovies->Engine().TotalFrames(), kFrames);
  EXPECT_TRUE(WaitFor([] { return !gMovies->Heard.Commands.empty(); }, 5000));
  std::cout << "first frame: cold engine " << gColdMs << " ms, warm engine " << warm << " ms\n";
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  QPluginLoader loader(KV_FLASH_PLUGIN);
  kv::gPlugin = qobject_cast<kv::TMovieEnginePlugin*>(loader.instance());
  if (!kv::gPlugin) {
    std::cerr << "cannot load " << KV_FLASH_PLUGIN << ": " << loader.errorString().toStdString() << "\n";
    return 1;
  }
  int result = 0;
  {
    kv::TMovies movies;
    kv::gMovies = &movies;
    result = RUN_ALL_TESTS();
    // The player's way out: the event loop ends while the movie still plays.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    movies.Close();
  }
  return result;
}
