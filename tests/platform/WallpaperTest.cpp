// Setting a picture as the wallpaper through a desktop that records and
// answers the tool calls: no test touches the real desktop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

#include "Environment.h"
#include "platform/SystemServices.h"
#include "platform/Wallpaper.h"
#include "platform/WallpaperPlan.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

const std::string kFailed = "Не удалось сделать рисунок фоном рабочего стола: ";

class WallpaperTest : public testing::Test {
 protected:
  ~WallpaperTest() override { SetDesktop(FOldDesktop); }

  // Runs "set as wallpaper" on the named desktop; the message in UTF-8.
  std::string SetOn(const char* desktop, const QImage& picture = QImage(4, 3, QImage::Format_RGB32)) {
    const test::TEnvironment session("XDG_CURRENT_DESKTOP", desktop);
    return Cp1251ToUtf8(SetPictureAsWallpaper(picture));
  }

  static QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
  static QStringList WallpaperFiles() { return QDir(Folder()).entryList({"wallpaper-*.png"}, QDir::Files); }

  QTemporaryDir data;
  const test::TEnvironment dataHome{"XDG_DATA_HOME", data.path().toUtf8()};
  std::set<QString> installed;
  std::string failing;  // a call whose arguments hold this ends with an error
  std::string hanging;  // one that holds this times out
  QByteArray listing;   // the output of every call that succeeds
  std::vector<std::string> runs;  // "PROGRAM|ARG|ARG..."
  TDesktop FOldDesktop = SetDesktop(
      {{},
       {},
       [this](const QString& program, const QStringList& arguments) {
         const std::string call = program.toStdString() + "|" + arguments.join('|').toStdString();
         runs.push_back(call);
         if (!hanging.empty() && call.find(hanging) != std::string::npos) return TProgramRun{true, -1, {}};
         if (!failing.empty() && call.find(failing) != std::string::npos) return TProgramRun{false, 1, {}};
         return TProgramRun{false, 0, listing};
       },
       [this](const QString& name) { return installed.count(name) ? "/opt/bin/" + name : QString(); }});
};

TEST_F(WallpaperTest, TheMessageSaysWhatStoodInTheWay) {
  struct TCase {
    const char* Desktop;
    std::set<QString> Installed;
    std::string Failing, Hanging;
    QByteArray Listing;
    std::string Message;
    std::vector<std::string> Programs;  // the program of each call made, in order
  };
  const std::string gsettings = "/opt/bin/gsettings", xfconf = "/opt/bin/xfconf-query";
  const QByteArray backdrops =
      "/backdrop/screen0/monitor0/workspace0/last-image\n/backdrop/screen0/monitor1/workspace0/last-image\n";
  const TCase cases[] = {
      {"", {"gsettings"}, "", "", "", kFailed + "не удалось определить рабочий стол.", {}},
      {"sway", {"gsettings"}, "", "", "", kFailed + "рабочий стол «sway» не поддерживается.", {}},
      {"ubuntu:GNOME", {}, "", "", "", kFailed + "не найдена программа gsettings.", {}},
      {"ubuntu:GNOME", {"gsettings"}, "", "", "", "", {gsettings, gsettings, gsettings}},
      // Older GNOME has no dark-mode picture: the wallpaper is set all the same.
      {"GNOME", {"gsettings"}, "picture-uri-dark", "", "", "", {gsettings, gsettings, gsettings}},
      {"GNOME", {"gsettings"}, "picture-uri|", "", "", kFailed + "программа gsettings завершилась с ошибкой.",
       {gsettings}},
      {"GNOME", {"gsettings"}, "", "picture-options", "", kFailed + "программа gsettings не ответила вовремя.",
       {gsettings, gsettings, gsettings}},
      {"MATE", {"gsettings"}, "", "", "", "", {gsettings, gsettings}},
      {"KDE", {"qdbus6", "qdbus-qt5"}, "", "", "", "", {"/opt/bin/qdbus6"}},
      {"KDE", {}, "", "", "", kFailed + "не найдена программа qdbus.", {}},
      {"XFCE", {"xfconf-query"}, "", "", backdrops, "", {xfconf, xfconf, xfconf, xfconf, xfconf}},
      {"XFCE", {"xfconf-query"}, "", "", "/backdrop/screen0/monitor0/image-path\n",
       kFailed + "программа xfconf-query не нашла ни одного фона.", {xfconf}},
      {"XFCE", {"xfconf-query"}, "|-l", "", backdrops, kFailed + "программа xfconf-query завершилась с ошибкой.",
       {xfconf}},
      // A backdrop that had no style yet and refuses one still shows the picture.
      {"XFCE", {"xfconf-query"}, "image-style", "", backdrops, "", {xfconf, xfconf, xfconf, xfconf, xfconf}},
  };
  for (const TCase& c : cases) {
    installed = c.Installed;
    failing = c.Failing;
    hanging = c.Hanging;
    listing = c.Listing;
    runs.clear();
    EXPECT_EQ(SetOn(c.Desktop), c.Message) << c.Desktop << " " << c.Failing << c.Hanging;
    std::vector<std::string> programs;
    for (const std::string& run : runs) programs.push_back(run.substr(0, run.find('|')));
    EXPECT_EQ(programs, c.Programs) << c.Desktop << " " << c.Failing << c.Hanging;
  }
}

TEST_F(WallpaperTest, ThePictureIsSavedAndHandedToTheDesktop) {
  installed = {"gsettings"};
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_EQ(SetOn("GNOME", picture), "");
  ASSERT_EQ(WallpaperFiles().size(), 1);
  const QString file = Folder() + "/" + WallpaperFiles().front();
  const QImage saved(file);
  EXPECT_EQ(saved.size(), picture.size());
  EXPECT_EQ(saved.pixelColor(20, 15), QColor(Qt::darkGreen));
  const std::string url = FileUrl(file.toStdString());
  EXPECT_EQ(runs.at(0), "/opt/bin/gsettings|set|org.gnome.desktop.background|picture-uri|" + url);
  EXPECT_EQ(runs.at(2), "/opt/bin/gsettings|set|org.gnome.desktop.background|picture-options|zoom");
}

TEST_F(WallpaperTest, OnlyThePictureInUseIsKept) {
  installed = {"gsettings"};
  ASSERT_EQ(SetOn("GNOME"), "");
  const QStringList first = WallpaperFiles();
  ASSERT_EQ(first.size(), 1);
  // A second picture gets a new name, even within the same millisecond: the
  // desktop rereads a wallpaper only when its name changes.
  ASSERT_EQ(SetOn("GNOME"), "");
  const QStringList second = WallpaperFiles();
  ASSERT_EQ(second.size(), 1);
  EXPECT_NE(second, first);
  // Nothing took the third picture: the desktop still shows the second.
  failing = "picture-uri|";
  EXPECT_NE(SetOn("GNOME"), "");
  EXPECT_EQ(WallpaperFiles(), second);
  EXPECT_NE(SetOn("sway"), "");
  EXPECT_EQ(WallpaperFiles(), second);
}

TEST_F(WallpaperTest, APictureThatCannotBeWrittenOrIsMissingIsNamed) {
  installed = {"gsettings"};
  EXPECT_EQ(SetOn("GNOME", QImage()), kFailed + "рисунок не загружен.");
  // The data folder's place is taken by a file: the picture cannot be written there.
  ASSERT_TRUE(Folder().startsWith(data.path()));
  QFile blocker(Folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const std::string message = SetOn("GNOME");
  EXPECT_EQ(message.rfind(kFailed + "не удалось записать файл " + Folder().toStdString() + "/wallpaper-", 0),
            0u)
      << message;
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace kv
