// Broken and hostile courses, each run by the real player with a script: it
// answers, shows what is wrong in a few messages, and ends on its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One hostile course: the name shown in the failure trace, the whole text of struct_main.txt, and
// the script lines run against it before the final dump.
struct THostileCourse {
  const char* Name;
  QString Main;    // struct_main.txt (UTF-8 here, no Cyrillic needed)
  QString Script;  // lines acting on it
};

// Concatenates `times` copies of `piece`, with each "#" replaced by that copy's index, so "[l#]"
// gives sections [l0], [l1], … with distinct names; zero times gives an empty string.
QString Repeated(const QString& piece, int times) {
  QString text;
  for (int i = 0; i < times; ++i) text += QString(piece).replace("#", QString::number(i));
  return text;
}

// Builds a chain of panels: p0 has an empty master and each later p(i) names p(i-1). Depth 3 thus
// nests p2 in p1 in p0, and depth 20000 nests 20000 levels.
QString Nested(int depth) {
  QString text;
  for (int i = 0; i < depth; ++i)
    text += QString("[p%1]\ntype=panel\nmaster=%2\n").arg(i).arg(i ? QString("p%1").arg(i - 1) : QString());
  return text;
}

std::vector<THostileCourse> Courses() {
  // Most courses start from this valid form section, so the trouble comes only from the sections
  // appended after it.
  const QString form = "[m]\ntype=form\nwidth=600\nheight=400\n";
  // The two-megabyte course repeats the five-character piece "nil//" 400000 times, which is
  // 2000000 characters. Its script runs a 70000-part command string. The limits course feeds int
  // extremes, a percentage width and a $-prefixed value.
  return {
      {"buttons that click themselves and each other",
       form + "[self]\ntype=button\naction=click_but*self\n[a]\ntype=button\naction=click_but*b\n"
              "[b]\ntype=button\naction=click_but*a\n[k]\ntype=hot_key\nk1=F2*click_but*a\n",
       "click struct_main.txt self\nclick struct_main.txt a\nkey struct_main.txt F2\n"},
      {"a window whose start command shows itself", "[m]\ntype=form\naction=form_show*struct_main.txt\n",
       "run struct_main.txt test*in*the*window\n"},
      {"fifty thousand objects", form + Repeated("[l#]\ntype=label\ncaption=#\n", 50000), ""},
      {"twenty thousand levels of nesting", form + Nested(20000), ""},
      {"two thousand faulty objects", form + Repeated("[x#]\ntype=gizmo\n", 2000), ""},
      {"a command string of two megabytes",
       form + "[big]\ntype=button\naction=" + Repeated("nil//", 400000) + "test*end\n",
       "click struct_main.txt big\nrun struct_main.txt " + Repeated("visible*big*1//", 70000) + "\n"},
      {"a window of no size and numbers at their limits",
       "[m]\ntype=form\nwidth=0\nheight=0\n[p]\ntype=parent_panel\nwidth=2147483647%\n"
       "[q]\ntype=panel\nanchor=-2147483648 2147483647 -2147483648 2147483647\n"
       "[l]\ntype=label\nauto_size=1\nfont=*2147483647\ncaption=x\nleft=$7FFFFFFF\n",
       "run struct_main.txt form_maxi//form_maxi\n"},
      {"topic commands with arguments that are no topics", form,
       "run struct_main.txt info*abc\nrun struct_main.txt info*-5\nrun struct_main.txt hpora*2147483647\n"
       "run struct_main.txt goto*x\nrun struct_main.txt html_go_history*none*x\n"},
  };
}

// Each course runs in a fresh temporary folder with a separate player process, so a crash or hang
// in one cannot disturb the next.
TEST(HostileCourses, ThePlayerSurvivesEachAndSaysWhatIsWrong) {
  for (const THostileCourse& course : Courses()) {
    SCOPED_TRACE(course.Name);
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QString& text) {
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(text.toUtf8());
    };
    write("struct_main.txt", course.Main);
    write("struct_other.txt", "[o]\ntype=form\n");
    write("struct_show.txt", "[s]\ntype=form\n");
    write("options.txt", "");
    // The dump is the script's last line, so dump.json exists only if every line before it was
    // handled; the open below fails otherwise.
    write("script.txt", course.Script + "dump " + dir.filePath("dump.json") + "\n");
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the windows be created without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Whatever the player stores as user data goes under the temporary folder and is deleted with
    // it.
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    player.setProcessEnvironment(environment);
    player.start(KV_PLAYER, {dir.path(), "--script", dir.filePath("script.txt")});
    // A hang shows as a run that never ends; the bound is far above any real run.
    ASSERT_TRUE(player.waitForFinished(60000)) << "no end";
    // A crash shows as CrashExit here even if the exit code happens to be 0.
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    QFile dump(dir.filePath("dump.json"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly)) << "the script did not reach its end";
    const QJsonArray messages = QJsonDocument::fromJson(dump.readAll()).object()["messages"].toArray();
    // Even two thousand faulty objects may raise at most eight messages, so faults must be
    // gathered rather than shown one box each.
    EXPECT_LE(messages.size(), 8) << "a box for every fault";
  }
}

}  // namespace
