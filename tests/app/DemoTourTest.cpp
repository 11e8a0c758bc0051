#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PlayerRun.h"
#include "TestSupport.h"
#include "interpreter/skSkinLink.h"
#include "pack/gPack.h"
#include "platform/SettingsStore.h"
#include "util/uUtils.h"

namespace {

using kv::test::Object;
using kv::test::RunTour;

// The description whose page the main window shows.
QString ActivePage(const QJsonObject& dump) {
  for (const QJsonValue& window : dump["windows"].toArray())
    if (window.toObject()["active"].toBool() && window.toObject()["description"].toString().startsWith("struct_"))
      return window.toObject()["description"].toString();
  return {};
}

}  // namespace

TEST(DemoTour, StartsQuietlyAndAnswersTheUser) {
  QString errors;
  const QJsonObject start = RunTour("", errors);
  EXPECT_TRUE(start["messages"].toArray().isEmpty()) << errors.toStdString();
  EXPECT_EQ(start["windows"].toArray().size(), 4);  // the search window is made hidden
  // The tutor screen's mark shows only after a check.
  EXPECT_EQ(Object(start, "struct_show.txt", "label_mark")["visible"], false);

  // What the user does, the screen it leads to and a text that screen's page shows.
  struct TStep {
    const char* Script;
    const char* Page;
    const char* Shows;  // in the tutor screen's page ("" when not looked at)
  };
  const TStep steps[] = {
      // A chapter's tile opens the chapter itself, by its button or by a double-click.
      {"click struct_main.txt ch3_open", "struct_show.txt", "Что скрыто в глубине Земли"},
      {"click struct_main.txt ch5", "struct_show.txt", "Как живые организмы связаны"},
      {"click struct_main.txt glossary_open", "struct_show.txt", "Главные понятия курса в алфавитном порядке"},
      // The two lists say which one they are.
      {"run struct_main.txt show_teor", "struct_show.txt", "Теория: темы учебника"},
      {"run struct_main.txt show_hpora", "struct_show.txt", "Конспекты для повторения"},
      // F1 opens the page about the course from every screen; Escape leaves the tutor screen.
      {"key struct_main.txt F1", "struct_other.txt", ""},
      {"run struct_main.txt show_teor\nkey struct_show.txt F1", "struct_other.txt", ""},
      {"run struct_main.txt show_teor\nkey struct_show.txt Escape", "struct_main.txt", ""},
      {"run struct_main.txt goto*4\nkey struct_other.txt Escape", "struct_main.txt", ""},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Script);
    const QJsonObject dump = RunTour(step.Script, errors);
    EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
    EXPECT_EQ(ActivePage(dump), step.Page);
    EXPECT_TRUE(Object(dump, "struct_show.txt", "html")["text"].toString().contains(QString::fromUtf8(step.Shows)));
  }
}

namespace {

// The textbook's tour, step by step: the command, then what the dump shows.
// `first` is the first topic that has pages (a course may open its topic list
// with a heading that has none); topics are counted from it.
void CheckTextbookTour(const QString& course, int first) {
  constexpr int kNoPageYet = -1;  // no page opened yet: the topic is still 0
  struct TStep {
    const char* Commands;  // "%1" stands for the first topic
    const char* Page;      // the description shown
    int Topic;             // counted from `first`
    const char* Kind;
    int PrintMode;
    bool Title, GoInfoEnabled;
  };
  const TStep steps[] = {
      {"run struct_main.txt goto*1", "struct_show.txt", kNoPageYet, "html", 0, false, false},
      {"run struct_show.txt go_info", "struct_show.txt", kNoPageYet, "html", 0, false, false},
      {"run struct_show.txt info*%1", "struct_show.txt", 0, "html", 2, true, true},
      {"run struct_show.txt go_next", "struct_show.txt", 1, "html", 2, true, true},
      {"run struct_show.txt go_prev", "struct_show.txt", 0, "html", 2, true, true},
      {"run struct_show.txt go_to_hpora", "struct_show.txt", 0, "hpora", 1, true, true},
      {"run struct_show.txt go_back", "struct_show.txt", 0, "hpora", 0, false, false},
      {"run struct_show.txt goto*2", "struct_show.txt", 0, "hpora", 2, false, false},
      {"run struct_show.txt goto*3", "struct_show.txt", 0, "hpora", 0, false, false},
      {"run struct_show.txt goto*1", "struct_show.txt", 0, "hpora", 0, false, false},
      {"run struct_show.txt goto*4", "struct_other.txt", 0, "hpora", 0, false, false},
      {"run struct_other.txt show_main", "struct_main.txt", 0, "hpora", 0, false, false},
  };
  QString script;
  for (const TStep& step : steps) {
    const QString commands = QString(step.Commands).replace("%1", QString::number(first));
    script += commands + "\n";
    SCOPED_TRACE(commands.toStdString());
    QString errors;
    const QJsonObject dump = RunTour(script, errors, course);
    ASSERT_FALSE(dump.isEmpty()) << errors.toStdString();
    EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
    EXPECT_EQ(ActivePage(dump), step.Page);
    const QJsonObject tutor = dump["tutor"].toObject();
    EXPECT_EQ(tutor["topic_index"].toInt(), step.Topic == kNoPageYet ? 0 : first + step.Topic);
    EXPECT_EQ(tutor["page_kind"].toString(), step.Kind);
    EXPECT_EQ(tutor["print_mode"].toInt(), step.PrintMode);
    EXPECT_EQ(Object(dump, "struct_show.txt", "label_title")["visible"].toBool(), step.Title);
    EXPECT_EQ(Object(dump, "struct_show.txt", "but_go_info")["enabled"].toBool(), step.GoInfoEnabled);
    EXPECT_EQ(Object(dump, "struct_show.txt", "but_print")["enabled"].toBool(), step.PrintMode != 0);
  }
}

}  // namespace

// Its topic list opens with the lists' heading.
TEST(DemoTour, TheTextbookTourOnTheDemoCourse) { CheckTextbookTour(QString(), 1); }

// A course written apart from the demo, with its own layout, names of files and item variants.
TEST(DemoTour, TheTextbookTourOnAnotherCourse) { CheckTextbookTour(KV_TEST_DATA "/tour_course", 0); }

namespace {

// An exam on the second course through a script: in its type-5 test the answers
// keep their order, so whatever the draw, ids 1 and 4 are the right choices and
// 7 is the typed field.
std::string ExamRow(const QString& answers) {
  QTemporaryDir data;
  QString errors;
  const QString script = "run struct_main.txt goto*1\nrun struct_show.txt goto*2\nrun struct_show.txt go_examen\n" +
                         answers + "run struct_show.txt test_examen\n";
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  const QJsonObject dump = RunTour(script, errors, KV_TEST_DATA "/tour_course");
  qunsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
  EXPECT_FALSE(dump["tutor"].toObject()["exam_running"].toBool());
  QFile journal(dump["tutor"].toObject()["journal"].toString());
  if (!journal.open(QIODevice::ReadOnly)) return {};
  return journal.readAll().toStdString();
}

}  // namespace

TEST(DemoTour, AScriptedExamOnAnotherCourse) {
  const std::string right = ExamRow(
      "form struct_show.txt html 1 1\nform struct_show.txt html 4 1\nform struct_show.txt html 7 " +
      QString::fromUtf8("рим") + "\n");
  EXPECT_NE(right.find("<td>3/3</td> <td>5</td>"), std::string::npos) << right;
  const std::string wrong =
      ExamRow("form struct_show.txt html 2 1\nform struct_show.txt html 6 1\nform struct_show.txt html 7 Париж\n");
  EXPECT_NE(wrong.find("<td>0/3</td> <td>2</td>"), std::string::npos) << wrong;
}

namespace {

QJsonObject Window(const QJsonObject& dump, const QString& description) {
  for (const QJsonValue& window : dump["windows"].toArray())
    if (window.toObject()["description"] == description) return window.toObject();
  return {};
}

QRect Bounds(const QJsonObject& window) {
  return QRect(window["x"].toInt(), window["y"].toInt(), window["width"].toInt(), window["height"].toInt());
}

}  // namespace

// A pupil's bookmarks and the window's place survive a restart: a first run
// bookmarks a lesson of the tree, takes two favourites out and resizes the
// window; the second opens at that place and size with the favourites that
// were left, newest first, and choosing one runs it.
// A tree driven by a script as a pupil would: entries chosen, a step back
// through its history; the dump shows its entries, selection and history.
TEST(DemoTour, AScriptedTreeShowsItsEntriesSelectionAndHistory) {
  QString errors;
  const QJsonObject dump = RunTour(
      "select struct_main.txt tree_lessons 1\nselect struct_main.txt tree_lessons 0\n"
      "run struct_main.txt tree_back*tree_lessons",
      errors, KV_TEST_DATA "/tour_course");
  ASSERT_FALSE(dump.isEmpty()) << errors.toStdString();
  const QJsonObject tree = Object(dump, "struct_main.txt", "tree_lessons");
  const QJsonArray items = tree["items"].toArray();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[1].toObject()["caption"].toString(), QString::fromUtf8("Рим"));
  EXPECT_EQ(items[1].toObject()["argument"].toString(), "1");
  EXPECT_EQ(items[1].toObject()["level"].toInt(), 0);
  EXPECT_FALSE(items[1].toObject().contains("checked"));  // a contents tree has no boxes
  EXPECT_EQ(tree["selected"].toInt(), 1);
  // Newest first; the focus the tree took at the start chose nothing.
  EXPECT_EQ(tree["history"].toArray(), (QJsonArray{QString::fromUtf8("Египет"), QString::fromUtf8("Рим")}));
  EXPECT_EQ(tree["history_pos"].toInt(), 1);
  // Choosing an entry ran the tree's action; stepping back through the history did too.
  EXPECT_EQ(dump["tutor"].toObject()["topic_index"].toInt(), 1);
}

TEST(DemoTour, FavouritesAndTheWindowSurviveARestart) {
  const kv::test::TTempConfig config;
  {
    kv::TSettingsStore store("Software\\Kvarnel\\Tour");
    store.Write("favorite_0", kv::test::W("Египет=info*0"));
    store.Write("favorite_1", kv::test::W("Греция=info*2"));
    store.Write("favorite_2", kv::test::W("Вавилон=info*3"));
    ASSERT_TRUE(store.Flush());
  }
  const QString course = KV_TEST_DATA "/tour_course";
  const QString folder = QString::fromStdString(config.Native());
  QString errors;
  const QJsonObject first = RunTour(
      "select struct_main.txt tree_lessons 1\nrun struct_main.txt tree_add_favorite*tree_lessons\n"
      "run struct_main.txt menu_del_favore*info*2\nrun struct_main.txt menu_del_favore*info*3\n"
      "resize struct_main.txt 640 420",
      errors, course, folder);
  ASSERT_FALSE(first.isEmpty()) << errors.toStdString();
  EXPECT_TRUE(first["messages"].toArray().isEmpty()) << errors.toStdString();
  const QJsonObject second = RunTour("menu struct_main.txt menu_marks 1", errors, course, folder);
  ASSERT_FALSE(second.isEmpty()) << errors.toStdString();
  EXPECT_TRUE(second["messages"].toArray().isEmpty()) << errors.toStdString();

  const QRect left = Bounds(Window(first, "struct_main.txt"));
  EXPECT_EQ(left.size(), QSize(640, 420));
  EXPECT_EQ(Bounds(Window(second, "struct_main.txt")), left);
  EXPECT_FALSE(Window(second, "struct_main.txt")["maximized"].toBool());

  QStringList captions;
  for (const QJsonValue& item : Object(second, "struct_main.txt", "menu_marks")["items"].toArray())
    captions << item.toObject()["caption"].toString();
  EXPECT_EQ(captions, QStringList({QString::fromUtf8("Закладки"), QString::fromUtf8("Рим"), QString::fromUtf8("Египет")}));
  const QJsonObject chosen = Object(second, "struct_main.txt", "menu_marks")["items"].toArray()[1].toObject();
  EXPECT_EQ(chosen, (QJsonObject{{"caption", QString::fromUtf8("Рим")}, {"command", "info*1"}, {"shortcut", ""},
                                 {"checked", false}, {"enabled", true}}));
  // Choosing it ran its command: the tutor took that topic.
  EXPECT_EQ(second["tutor"].toObject()["topic_index"].toInt(), 1);
  EXPECT_EQ(kv::TSettingsStore("Software\\Kvarnel\\Tour").Read("favorite_2"), std::nullopt);
}

namespace {

QStringList Captions(const QJsonObject& tree) {
  QStringList captions;
  for (const QJsonValue& item : tree["items"].toArray())
    captions << item.toObject()["caption"].toString() + "=" + item.toObject()["argument"].toString();
  return captions;
}

}  // namespace

// The search window driven by a script on a course it was not written for:
// a search over the course lists each page once under its group, a result
// opens its page in the main window with the occurrence selected, and the
// current page steps from one occurrence to the next.
TEST(DemoTour, AScriptedSearchOnAnotherCourse) {
  QString errors;
  const QString find = QString::fromUtf8("text struct_searching.txt ed_find нил\n");
  const QJsonObject course = RunTour("run struct_show.txt go_to_find\n" + find +
                                         "click struct_searching.txt but_find\nwait-idle\n"
                                         "dump /dev/null\nselect struct_searching.txt tree_rez 1\nwait-idle",
                                     errors, KV_TEST_DATA "/tour_course");
  ASSERT_FALSE(course.isEmpty()) << errors.toStdString();
  EXPECT_TRUE(course["messages"].toArray().isEmpty()) << errors.toStdString();
  EXPECT_TRUE(Window(course, "struct_searching.txt")["visible"].toBool());
  EXPECT_EQ(Captions(Object(course, "struct_searching.txt", "tree_rez")),
            QString::fromUtf8("Теория=|Древний Египет=info*1|Конспект=|Египет: опорный конспект=hpora*2").split('|'));
  EXPECT_EQ(course["tutor"].toObject()["topic_index"].toInt(), 1);
  const QJsonObject page = Object(course, "struct_show.txt", "html");
  EXPECT_EQ(page["selection"].toString(), QString::fromUtf8("Нил"));
  const int first = page["selection_start"].toInt();
  EXPECT_EQ(first, page["text"].toString().indexOf(QString::fromUtf8("Нил")));

  // The same page, searched in itself: the next occurrence, then the one after.
  const QJsonObject steps = RunTour("run struct_show.txt info*1\nrun struct_show.txt go_to_find\n" + find +
                                        "click struct_searching.txt rb_curent\nclick struct_searching.txt but_find\n"
                                        "click struct_searching.txt but_find",
                                    errors, KV_TEST_DATA "/tour_course");
  const QJsonObject stepped = Object(steps, "struct_show.txt", "html");
  EXPECT_EQ(stepped["selection_start"].toInt(),
            stepped["text"].toString().indexOf(QString::fromUtf8("Нил"), first + 1));
}

// The demo's search window compares word forms: "вода" finds "воде" on a page
// that has no "вода" at all, and the whole course under both groups.
TEST(DemoTour, TheDemoSearchFindsTheFormsOfAWord) {
  QString errors;
  const QJsonObject dump = RunTour(QString::fromUtf8("run struct_main.txt show_teor\nrun struct_show.txt info*18\n"
                                                     "key struct_show.txt Ctrl+F\n"
                                                     "text struct_searching.txt ed_find вода\n"
                                                     "click struct_searching.txt rb_curent\n"
                                                     "click struct_searching.txt but_find"),
                                   errors);
  ASSERT_FALSE(dump.isEmpty()) << errors.toStdString();
  EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
  EXPECT_EQ(Object(dump, "struct_show.txt", "html")["selection"].toString(), QString::fromUtf8("воде"));
  const QJsonObject course = RunTour(QString::fromUtf8("key struct_main.txt Ctrl+F\n"
                                                       "text struct_searching.txt ed_find ВОДОЙ\n"
                                                       "click struct_searching.txt but_find\nwait-idle"),
                                     errors);
  const QStringList results = Captions(Object(course, "struct_searching.txt", "tree_rez"));
  ASSERT_GE(results.size(), 4) << results.join('|').toStdString();
  EXPECT_EQ(results.first(), QString::fromUtf8("Теория="));
  EXPECT_TRUE(results.contains(QString::fromUtf8("Конспект="))) << results.join('|').toStdString();
  EXPECT_TRUE(results.contains(QString::fromUtf8("§ 4. Вода и её свойства=info*7"))) << results.join('|').toStdString();
}

namespace {

// The pages of a PDF and its text, as poppler reads them; no pages without poppler.
int PdfPages(const QString& file) {
  QProcess info;
  info.start("pdfinfo", {file});
  if (!info.waitForFinished()) return -1;
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

QString PdfText(const QString& file) {
  QProcess text;
  text.start("pdftotext", {file, "-"});
  text.waitForFinished();
  return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace

// Prints driven by a script into a PDF, on the demo and on a course written
// without printing in mind: the PDF has the pages the preview showed, with
// their text; the summary's odd pages are its front sheet alone.
TEST(DemoTour, ScriptedPrintsGiveThePagesThePreviewShows) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  struct TCase {
    const char* Script;
    QString Course;
    int Pages;         // in the PDF; -1: as many as the preview laid out
    const char* Text;  // a text the PDF holds
  } cases[] = {
      {"run struct_main.txt show_teor\nrun struct_show.txt info*7\nrun struct_show.txt html_preview*html\n"
       "run struct_print.txt print",
       QString(), -1, "Вода и её свойства"},
      {"run struct_main.txt show_hpora\nrun struct_show.txt hpora*2\nrun struct_show.txt print\n"
       "run struct_print.txt print_no_event",
       QString(), 1, "Природоведение"},
      {"link struct_main.txt facts_page $form_show*struct_data.txt\nclick struct_data.txt data_print\n"
       "run struct_print.txt print",
       QString(), 1, "морось"},
      {"run struct_main.txt goto*1\nrun struct_show.txt info*1\nrun struct_show.txt print\n"
       "run struct_print.txt print_select",
       KV_TEST_DATA "/tour_course", -1, "Египет лежит в долине Нила"},
  };
  for (const TCase& c : cases) {
    const QString pdf = dir.filePath("out.pdf");
    QFile::remove(pdf);
    QString errors;
    const QJsonObject dump = RunTour(QString::fromUtf8(c.Script), errors, c.Course, QString(), {"--print-to", pdf});
    ASSERT_FALSE(dump.isEmpty()) << errors.toStdString();
    // The range asked for is the only thing said: no answer queued, all pages.
    for (const QJsonValue& message : dump["messages"].toArray())
      EXPECT_TRUE(message.toString().startsWith("dialog: ")) << message.toString().toStdString();
    const int shown = dump["preview"].toObject()["pages"].toInt();
    EXPECT_GT(shown, 0) << c.Script;
    EXPECT_EQ(PdfPages(pdf), c.Pages < 0 ? shown : c.Pages) << c.Script;
    EXPECT_TRUE(PdfText(pdf).simplified().contains(QString::fromUtf8(c.Text))) << c.Script;
  }
}

namespace {

QJsonObject PictureWindow(const QJsonObject& dump) {
  for (const QJsonValue& window : dump["windows"].toArray())
    if (window.toObject()["description"] == "picture") return window.toObject();
  return {};
}

}  // namespace

// A figure's link opens it in the picture window over the page, which stays;
// an Escape at once leaves the window open, one after the delay closes it.
TEST(DemoTour, AFigureOpensInThePictureWindowOverItsPage) {
  const QString page = "run struct_main.txt goto*1\nrun struct_show.txt info*10\nwait-idle\n";
  const QString open = page + "link struct_show.txt html ../../pictures/moon_phases.png\nwait 100\nkey picture Escape\n";
  QString errors;
  const QString pageFile = Object(RunTour(page, errors), "struct_show.txt", "html")["file"].toString();
  ASSERT_TRUE(pageFile.endsWith(".htm")) << errors.toStdString();
  const QJsonObject shown = RunTour(open, errors);
  const QJsonObject window = PictureWindow(shown);
  EXPECT_TRUE(shown["messages"].toArray().isEmpty()) << errors.toStdString();
  EXPECT_TRUE(window["file"].toString().endsWith("moon_phases.png")) << errors.toStdString();
  EXPECT_EQ(window["caption"].toString(), QString::fromUtf8("Рис. 10. Фазы Луны"));
  EXPECT_FALSE(window["full_screen"].toBool());
  EXPECT_EQ(Object(shown, "struct_show.txt", "html")["file"].toString(), pageFile);
  const QJsonObject closed = RunTour(open + "wait 900\nkey picture Escape\nwait 100", errors);
  EXPECT_TRUE(PictureWindow(closed).isEmpty()) << errors.toStdString();
}

// The chapter's numbers: the planets' table from its table file, their
// diameters on one scale, and the weather diary in a grid with its headers.
TEST(DemoTour, TheNumbersWindowShowsItsTablesAndDiagram) {
  QString errors;
  const QJsonObject dump = RunTour("link struct_main.txt facts_page $form_show*struct_data.txt", errors);
  EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
  const QString table = Object(dump, "struct_data.txt", "data_planets")["html"].toString();
  EXPECT_EQ(table.count("<tr>"), 9);
  EXPECT_TRUE(table.contains(QString::fromUtf8(">142 984</td>")));
  std::map<QString, int> lengths;
  for (const QJsonValue bar : Object(dump, "struct_data.txt", "data_diagram")["bars"].toArray())
    lengths[bar["name"].toString()] = bar["length"].toInt();
  ASSERT_EQ(lengths.size(), 8u);
  const auto largest = std::max_element(lengths.begin(), lengths.end(), [](auto& a, auto& b) { return a.second < b.second; });
  EXPECT_EQ(largest->first, QString::fromUtf8("Юпитер"));
  EXPECT_LT(lengths[QString::fromUtf8("Меркурий")], lengths[QString::fromUtf8("Земля")]);
  const QJsonObject grid = Object(dump, "struct_data.txt", "data_weather");
  EXPECT_EQ(grid["cells"].toArray().size(), 8);
  EXPECT_EQ(grid["fixed"].toObject()["rows"].toInt(), 1);
  EXPECT_EQ(grid["fixed"].toObject()["columns"].toInt(), 1);
}

// The picture the gallery shows is saved where the script answers the save dialog.
TEST(DemoTour, TheGalleryPictureIsSavedAsAJpeg) {
  QTemporaryDir dir;
  const QString file = dir.filePath("moon");
  QString errors;
  const QJsonObject dump = RunTour("link struct_main.txt facts_page $form_show*struct_gallery.txt\n"
                                   "select struct_gallery.txt gal_strip 2\nanswer " + file +
                                       "\nclick struct_gallery.txt gal_save",
                                   errors);
  EXPECT_EQ(dump["messages"].toArray().size(), 1) << errors.toStdString();  // the dialog's answer
  QImageReader reader(file + ".jpg");
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(360, 260));
}

// The start screen's facts open the gallery of the chapter on the Earth and
// the Universe; its strip, buttons and arrows step through the pictures,
// each shown large above the strip.
TEST(DemoTour, TheGalleryStepsThroughItsPictures) {
  const QString open = "link struct_main.txt facts_page $form_show*struct_gallery.txt\nwait 100\n";
  struct Step {
    const char* Script;
    int Current;
    const char* Shown;
    bool PrevEnabled, NextEnabled;
  };
  const Step steps[] = {
      {"", -1, "solar_system.png", false, true},
      {"select struct_gallery.txt gal_strip 2", 2, "moon_phases.png", true, true},
      {"select struct_gallery.txt gal_strip 2\nclick struct_gallery.txt gal_next\nclick struct_gallery.txt gal_next",
       4, "soil_layers.png", true, false},
      {"link struct_gallery.txt gal_strip $next\nlink struct_gallery.txt gal_strip $prev", 0, "solar_system.png",
       false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Script);
    QString errors;
    const QJsonObject dump = RunTour(open + step.Script, errors);
    EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
    const QJsonObject gallery = Object(dump, "struct_gallery.txt", "gal_strip");
    ASSERT_EQ(gallery["entries"].toArray().size(), 5) << errors.toStdString();
    EXPECT_EQ(gallery["current"].toInt(), step.Current);
    const QJsonObject picture = Object(dump, "struct_gallery.txt", "gal_pic");
    EXPECT_TRUE(picture["file"].toString().endsWith(step.Shown));
    // The figure, 360 x 260, enlarged to its 150 % limit in the middle of the window.
    EXPECT_EQ(picture["picture_width"].toInt(), 360);
    EXPECT_EQ(picture["width"].toInt(), 540);
    EXPECT_EQ(picture["height"].toInt(), 390);
    EXPECT_EQ(Object(dump, "struct_gallery.txt", "gal_prev")["enabled"].toBool(), step.PrevEnabled);
    EXPECT_EQ(Object(dump, "struct_gallery.txt", "gal_next")["enabled"].toBool(), step.NextEnabled);
  }
}

// § 4's animation: the movie leads the text beside it stage by stage, the
// teacher's story plays, and the same movie plays in the demo window from
// the page's movie link.
TEST(DemoTour, TheWaterCycleMovieLeadsItsTextAndTheStoryPlays) {
  if (!KV_FLASH_PLUGIN_BUILT) GTEST_SKIP() << "this build has no Flash engine plugin";
  QString errors;
  const QJsonObject water = RunTour(
      "run struct_main.txt form_show*struct_water.txt\nwait-idle\nwait 5000\n"
      "click struct_water.txt water_listen\nwait 3000",
      errors);
  EXPECT_TRUE(water["messages"].toArray().isEmpty()) << errors.toStdString();
  const QJsonObject movie = Object(water, "struct_water.txt", "water_movie");
  EXPECT_EQ(movie["engine"], "ruffle") << errors.toStdString();
  EXPECT_EQ(movie["total_frames"], 360);
  EXPECT_EQ(movie["playing"], true);
  // At 20 frames a second, eight seconds in: the cloud's stage (frames 90 to 209), or
  // the rain's on a slow machine; either way the movie has moved the text on.
  const QString text = Object(water, "struct_water.txt", "demo_text")["file"].toString();
  EXPECT_TRUE(text.endsWith("water_2.htm") || text.endsWith("water_3.htm")) << text.toStdString();
  const QJsonObject story = Object(water, "struct_water.txt", "demo_story");
  EXPECT_EQ(story["playing"], true);
  EXPECT_GT(story["position_ms"].toInt(), 1000);
  EXPECT_GT(story["length_ms"].toInt(), 20000);

  const QJsonObject demo = RunTour("run struct_main.txt swf*movies\\water_cycle.swf\nwait-idle", errors);
  EXPECT_EQ(Object(demo, "struct_demo.txt", "flash_show")["engine"], "ruffle") << errors.toStdString();
  EXPECT_TRUE(demo["messages"].toArray().isEmpty());
}

// The course carries its look: every window it opens, the main window and
// the player's own (search, print preview) alike, wears the course's green
// skin, and it loses no rule or picture on the way.
TEST(DemoTour, EveryWindowWearsTheCourseSkin) {
  QString errors;
  const QJsonObject dump = RunTour(
      "run struct_main.txt form_show*struct_check.txt\n"
      "link struct_main.txt facts_page $form_show*struct_data.txt\n"
      "link struct_main.txt facts_page $form_show*struct_gallery.txt\n"
      "run struct_main.txt show_teor\nrun struct_show.txt info*7\nrun struct_show.txt html_preview*html\nwait-idle",
      errors);
  EXPECT_TRUE(dump["messages"].toArray().isEmpty()) << errors.toStdString();
  std::map<std::string, std::string> skins;
  for (const QJsonValue& window : dump["windows"].toArray())
    skins[window["description"].toString().toStdString()] = window["skin"].toString().toStdString();
  const std::string green = "skins\\green.qss";
  EXPECT_EQ(skins, (std::map<std::string, std::string>{{"struct_main.txt", green},
                                                         {"struct_other.txt", green},
                                                         {"struct_show.txt", green},
                                                         {"struct_searching.txt", green},
                                                         {"struct_check.txt", green},
                                                         {"struct_data.txt", green},
                                                         {"struct_gallery.txt", green},
                                                         {"struct_print.txt", green}}));
  EXPECT_EQ(Object(dump, "struct_main.txt", "but_start")["theme"], "call");
  EXPECT_EQ(Object(dump, "struct_main.txt", "header_emblem")["theme"], "emblem");
}

// The sea skin is named by no window (the pupil chooses it), so it is
// read here as the player reads a skin: from the demo's pack, whole.
TEST(DemoTour, EverySkinOfTheCourseReadsWhole) {
  kv::SetProgramFolder(KV_DEMO_COURSE "/");
  ASSERT_TRUE(kv::OpenPack(kv::ProgramFolder() + "interface.dat"));
  for (const char* file : {"skins\\green.qss", "skins\\sea.qss", "skins\\call.qss"}) {
    SCOPED_TRACE(file);
    const kv::TThemeLink link = kv::LoadThemeLink(kv::ProgramPath(file));
    EXPECT_TRUE(kv::QtAcceptsThemeLink(link));
    EXPECT_EQ(kv::ThemeLinkMessages(link), std::vector<std::string>{});
    // Each dresses something with a picture of the course.
    EXPECT_TRUE(QString::fromStdString(link.Sheet.Sheet).contains("url(")) << link.Sheet.Sheet;
  }
  kv::ClosePack();
}
