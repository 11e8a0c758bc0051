// The Flash plugin as the player uses it: opened with QPluginLoader from the
// build, one engine driven through its interface on movies made here. One
// process for every case, so the engine's web page stays warm between them,
// and the program ends as the player does: through the event loop's end.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPluginLoader>
#include <QTcpServer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/MovieEngine.h"

namespace kv {
namespace {

using TBytes = std::string;

// --- A few SWF tags, enough for movies whose frames count and that talk.

TBytes Le(std::uint32_t value, int bytes) {
  TBytes out;
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
  return out;
}

TBytes Tag(int code, const TBytes& data) {
  if (data.size() < 63) return Le((code << 6) | data.size(), 2) + data;
  return Le((code << 6) | 63, 2) + Le(data.size(), 4) + data;
}

// ActionGetURL: "FSCommand:..." raises an FSCommand, a level target loads a movie there.
TBytes DoGetUrl(const std::string& url, const std::string& target) {
  const TBytes action = url + '\0' + target + '\0';
  return Tag(12, char(0x83) + Le(action.size(), 2) + action + '\0');
}

// A stage of 400 x 300 pixels at 12 frames a second; `frames[i]` holds frame i's tags.
TBytes Movie(int version, const std::vector<TBytes>& frames, const TBytes& first = {}) {
  std::string bits = "01111";   // 15 bits a field: 0, 8000, 0, 6000 twips
  for (int value : {0, 8000, 0, 6000})
    for (int bit = 14; bit >= 0; --bit) bits += (value >> bit) & 1 ? '1' : '0';
  while (bits.size() % 8) bits += '0';
  TBytes rect;
  for (std::size_t i = 0; i < bits.size(); i += 8) rect += char(std::stoi(bits.substr(i, 8), nullptr, 2));
  TBytes body = rect + Le(12 << 8, 2) + Le(frames.size(), 2) + first + Tag(9, "\xff\xff\xff");
  for (const TBytes& frame : frames) body += frame + Tag(1, "");
  body += Tag(0, "");
  return "FWS" + TBytes(1, char(version)) + Le(8 + body.size(), 4) + body;
}

// Six frames; the third asks the textbook to load a page.
TBytes TalkingMovie(const TBytes& firstFrame = {}) {
  return Movie(6, {firstFrame, "", DoGetUrl("FSCommand:html_load", "main*p3.htm"), "", "", ""});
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
  std::string Write(const std::string& relative, const TBytes& bytes) const { return FTemp.Write(relative, bytes); }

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
  const std::string movie = gMovies->Write("course/talk.swf", TalkingMovie());
  gColdMs = gMovies->Load(movie);
  TMovieEngine& engine = gMovies->Engine();
  ASSERT_EQ(gMovies->Heard.Readies, 1);
  EXPECT_TRUE(gMovies->Heard.Failures.empty()) << gMovies->Heard.Failures.front().toStdString();
  EXPECT_TRUE(engine.Ready());
  EXPECT_EQ(engine.Name(), "ruffle");
  EXPECT_EQ(engine.TotalFrames(), 6);
  EXPECT_TRUE(engine.Playing());
  ASSERT_TRUE(WaitFor([] { return !gMovies->Heard.Commands.empty(); }, 5000));
  EXPECT_EQ(gMovies->Heard.Commands.front(), std::make_pair(QString("html_load"), QString("main*p3.htm")));
  std::cout << "first frame of a cold engine: " << gColdMs << " ms\n";
}

TEST(RuffleEngine, StopHoldsTheFrameGotoFrameMovesAndPlayAdvances) {
  TMovieEngine& engine = gMovies->Engine();
  ASSERT_TRUE(engine.Ready());
  engine.GotoFrame(3);
  EXPECT_EQ(engine.CurrentFrame(), 3);
  EXPECT_FALSE(engine.Playing());
  Pause(700);   // several frames' time, and several reports from the page
  EXPECT_EQ(engine.CurrentFrame(), 3);
  EXPECT_FALSE(engine.Playing());
  engine.GotoFrame(99);   // past the end: the last frame
  EXPECT_EQ(engine.CurrentFrame(), 5);
  Pause(300);
  EXPECT_EQ(engine.CurrentFrame(), 5);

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
  engine.GotoFrame(0);
  engine.Play();
  EXPECT_TRUE(WaitFor([&] { return engine.CurrentFrame() == 5 && !engine.Playing(); }, 5000));
  Pause(500);
  EXPECT_EQ(engine.CurrentFrame(), 5);
  engine.SetLoop(true);
}

TEST(RuffleEngine, MoviesItCannotPlayFailWithAMessage) {
  namespace fs = std::filesystem;
  const std::string outside = gMovies->Write("elsewhere.swf", TalkingMovie());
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
      {gMovies->Write("course/junk.swf", "this is not a movie at all"), "junk.swf"},
      {gMovies->Write("course/empty.swf", ""), "empty.swf"},
      {gMovies->Write("course/cut.swf", TalkingMovie().substr(0, 12)), "cut.swf"},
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
  gMovies->Load(course + "talk.swf");
  EXPECT_TRUE(gMovies->Heard.Failures.empty());
  EXPECT_EQ(gMovies->Engine().TotalFrames(), 6);
}

TEST(RuffleEngine, MoviesCannotReachTheNetwork) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
  const std::string url = "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/leak.swf";
  const std::string movie = gMovies->Write("course/leak.swf", TalkingMovie(DoGetUrl(url, "_level5")));
  gMovies->Load(movie);
  ASSERT_TRUE(gMovies->Heard.Failures.empty());
  // The movie keeps running (its FSCommand still comes) while its request goes nowhere.
  EXPECT_TRUE(WaitFor([] { return !gMovies->Heard.Commands.empty(); }, 5000));
  Pause(1000);
  EXPECT_EQ(connections, 0);
}

TEST(RuffleEngine, ActionScript3MoviesPlayWithoutFrameControl) {
  const TBytes attributes = Tag(69, Le(0x08, 4));   // FileAttributes: ActionScript 3
  gMovies->Load(gMovies->Write("course/as3.swf", Movie(9, {"", "", ""}, attributes)));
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
  TBytes flood;
  for (int i = 0; i < 100; ++i) flood += DoGetUrl("FSCommand:flood", std::to_string(i));
  // A hundred commands on every loop of six frames at 12 a second: 200 a second.
  gMovies->Load(gMovies->Write("course/flood.swf", Movie(6, {flood, "", "", "", "", ""})));
  ASSERT_TRUE(gMovies->Heard.Failures.empty());
  ASSERT_TRUE(WaitFor([] { return gMovies->Heard.Commands.size() >= 300; }, 5000));
  for (std::size_t i = 0; i < gMovies->Heard.Commands.size(); ++i)
    ASSERT_EQ(gMovies->Heard.Commands[i], std::make_pair(QString("flood"), QString::number(i % 100))) << i;
  gMovies->Engine().GotoFrame(2);
  Pause(300);
  EXPECT_EQ(gMovies->Engine().CurrentFrame(), 2);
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
  engine->Load(gMovies->Course() + "talk.swf");
  ASSERT_TRUE(WaitFor([&] { return readies > 0; }, 2000));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].contains("Ruffle")) << failures[0].toStdString();
  EXPECT_TRUE(engine->Ready());
  EXPECT_FALSE(engine->Playing());
}

TEST(RuffleEngine, ANewEngineStartsFromTheWarmPage) {
  gMovies->DropEngine();
  const qint64 warm = gMovies->Load(gMovies->Course().toStdString() + "talk.swf");
  EXPECT_EQ(gMovies->Heard.Readies, 1);
  EXPECT_TRUE(gMovies->Heard.Failures.empty());
  EXPECT_EQ(gMovies->Engine().TotalFrames(), 6);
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
