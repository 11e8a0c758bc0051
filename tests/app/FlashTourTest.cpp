// Flash movies played by the real player through its engine plugin: the
// generated test movies, driven by scripts as a user would drive them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <filesystem>

#include "PlayerRun.h"
#include "flash/TestMovies.h"

namespace {

using kv::test::Object;
using kv::test::RunTour;
namespace movies = kv::testmovies;

// A course whose main window has a movie player bound to a track bar and an
// HTML view "main" the movies can load pages into; the test movies lie in
// its movies folder, and one more lies outside the course.
class FlashTour : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!KV_FLASH_PLUGIN_BUILT) GTEST_SKIP() << "this build has no Flash engine plugin";
    Write("options.txt", "timer=20\r\n");
    Write("struct_other.txt", "[other]\r\ntype=form\r\n");
    Write("struct_show.txt", "[show]\r\ntype=form\r\n");
    Write("struct_main.txt",
          "[main_form]\r\ntype=form\r\nwidth=800\r\nheight=520\r\n"
          "[bar]\r\ntype=track_bar\r\nleft=8\r\ntop=260\r\nwidth=320\r\nheight=24\r\n"
          "[movie]\r\ntype=flash\r\nleft=8\r\ntop=8\r\nwidth=320\r\nheight=240\r\ntrack_bar=bar\r\n"
          "[main]\r\ntype=html\r\nleft=340\r\ntop=8\r\nwidth=440\r\nheight=400\r\nload=p1.htm\r\n");
    Write("p1.htm", "<html><body><p>one</p></body></html>");
    Write("p2.htm", "<html><body><p>two</p></body></html>");
    QDir(course.path()).mkpath("movies");
    for (const auto& entry : std::filesystem::directory_iterator(KV_TEST_MOVIES))
      std::filesystem::copy_file(entry.path(), course.filePath("movies").toStdString() + "/" +
                                                    entry.path().filename().string());
    std::filesystem::copy_file(KV_TEST_MOVIES "/frames.swf", outside.filePath("outside.swf").toStdString());
  }

  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(course.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Runs the script on the course; the dumps it wrote with "dump @NAME" come back by name.
  std::map<QString, QJsonObject> Run(QString script) {
    QTemporaryDir dumps;
    script.replace("@", dumps.path() + "/");
    script.replace("OUTSIDE", QDir(course.path()).relativeFilePath(outside.filePath("outside.swf")));
    int exitCode = 0;
    RunTour(script, errors, course.path(), QString(), {}, &exitCode);
    EXPECT_EQ(exitCode, 0) << errors.toStdString();
    std::map<QString, QJsonObject> result;
    for (const QString& name : QDir(dumps.path()).entryList(QDir::Files)) {
      QFile file(dumps.filePath(name));
      file.open(QIODevice::ReadOnly);
      result[name] = QJsonDocument::fromJson(file.readAll()).object();
    }
    return result;
  }

  QJsonObject Movie(const QJsonObject& dump) { return Object(dump, "struct_main.txt", "movie"); }

  QStringList Commands(const QJsonObject& dump) {
    for (const QJsonValue& window : dump["windows"].toArray())
      if (window.toObject()["description"] == "struct_main.txt")
        return window.toObject()["commands"].toVariant().toStringList();
    return {};
  }

  QTemporaryDir course, outside;
  QString errors;
};

TEST_F(FlashTour, AMoviePlaysSendsItsCommandSeeksAndEnds) {
  auto dumps = Run(
      "run struct_main.txt flash_load*movie*movies\\frames.swf\n"
      "wait-idle\ndump @loaded\n"
      // Twice the movie's length: it has stopped itself on its last frame.
      "wait 4000\ndump @ended\n"
      "slide struct_main.txt bar 10\nwait 300\ndump @sought\n"
      "run struct_main.txt flash_play*movie\nwait 500\ndump @playing\n"
      "run struct_main.txt flash_stop*movie\nwait 300\ndump @stopped\n");
  const QJsonObject loaded = Movie(dumps["loaded"]);
  EXPECT_EQ(loaded["engine"], "ruffle") << errors.toStdString();
  EXPECT_EQ(loaded["total_frames"], movies::kFrames);
  EXPECT_EQ(loaded["notice"], "");

  const QJsonObject ended = Movie(dumps["ended"]);
  EXPECT_EQ(ended["frame"], movies::kFrames);
  EXPECT_EQ(ended["playing"], false);
  // The movie's FSCommand ran as a command of the window; resting at its end,
  // the movie raised the end of the movie.
  EXPECT_EQ(Object(dumps["ended"], "struct_main.txt", "main")["file"].toString().endsWith("p2.htm"), true);
  EXPECT_TRUE(Commands(dumps["ended"]).contains("html_load*main*p2.htm"));
  EXPECT_TRUE(Commands(dumps["ended"]).contains("end_run_flash"));

  // Stopped, it stays stopped on the frame the bar was let go at.
  EXPECT_EQ(Movie(dumps["sought"])["frame"], 10);
  EXPECT_EQ(Movie(dumps["sought"])["playing"], false);
  EXPECT_GT(Movie(dumps["playing"])["frame"].toInt(), 10);
  EXPECT_EQ(Movie(dumps["playing"])["playing"], true);
  EXPECT_EQ(Movie(dumps["stopped"])["frame"], 1);
  EXPECT_EQ(Movie(dumps["stopped"])["playing"], false);
}

TEST_F(FlashTour, AFloodOfCommandsLeavesThePlayerResponsive) {
  auto dumps = Run(
      "run struct_main.txt flash_load*movie*movies\\flood.swf\n"
      "wait-idle\nwait 2000\n"
      "run struct_main.txt html_load*main*p2.htm\ndump @after\n");
  EXPECT_TRUE(Object(dumps["after"], "struct_main.txt", "main")["file"].toString().endsWith("p2.htm"));
  EXPECT_TRUE(errors.contains("faster than 30 a second")) << errors.toStdString();
}

TEST_F(FlashTour, EveryKindOfMovieEitherPlaysOrSaysWhy) {
  const struct {
    const char* File;
    bool Plays;
  } cases[] = {{"compressed.swf", true}, {"lzma.swf", true}, {"v8.swf", true}, {"as3.swf", true},
               {"loop.swf", true},       {"empty.swf", false}, {"truncated.swf", false}, {"junk.swf", false}};
  // An ActionScript 3 movie plays, but its frames are its own business.
  const QString framesUnknown = "as3.swf";
  QString script;
  for (const auto& c : cases)
    script += QString("run struct_main.txt flash_load*movie*movies\\%1\nwait-idle\nwait 300\ndump @%1\n").arg(c.File);
  script += "run struct_main.txt flash_load*movie*OUTSIDE\ndump @outside\n";
  auto dumps = Run(script);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const QJsonObject movie = Movie(dumps[c.File]);
    EXPECT_EQ(movie["engine"], c.Plays ? "ruffle" : "") << errors.toStdString();
    EXPECT_EQ(movie["notice"].toString().isEmpty(), c.Plays) << movie["notice"].toString().toStdString();
    if (c.Plays) {
      EXPECT_EQ(movie["total_frames"].toInt() > 0, c.File != framesUnknown);
    } else {
      EXPECT_TRUE(movie["notice"].toString().contains(c.File));
    }
  }
  // A movie outside the course is not found, and the one before stays.
  const QJsonArray messages = dumps["outside"]["messages"].toArray();
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().toString().startsWith(QString::fromUtf8("Не найден файл")));
  EXPECT_TRUE(Movie(dumps["outside"])["file"].toString().endsWith("junk.swf"));
}

}  // namespace
