/*
 * Checks how skins reach windows and controls as descriptions are built. A form's skin key names a
 * sheet file with an optional theme after *. A control's key names a theme with an optional file
 * after *. The fixture writes each description into a temporary course, builds a TSkStract for it
 * and keeps it in stracts, and captures every message the interpreter would show; SkinMessages
 * picks out the sentences about skin files. The tests cover sheets read from the pack, owned
 * windows sharing their owner's sheet, the first-key rule, refused files named once, pictures from
 * outside the course, and the state dump.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <map>

#include "TestSupport.h"
#include "app/StateDump.h"
#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skPic.h"
#include "form/skForm.h"
#include "interpreter/PlayerLook.h"
#include "interpreter/skUseStract.h"
#include "pack/PackWriter.h"
#include "pack/gPack.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// An 8×8 picture of one colour, so sampling any pixel of a widget shows whether the picture was
// drawn.
std::string Png(QColor colour) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

class SkinTest : public ::testing::Test {
 protected:
  // The pack is opened through free functions, so it outlives a single stract. It is closed here,
  // before the members go, so the next test starts without it.
  ~SkinTest() override { ClosePack(); }

  // The description is written into `folder` of the temporary folder, the course's.
  TSkStract& Build(TSkForm& on, const std::string& file, const std::string& text, const std::string& folder = "") {
    // The stract is given the bare file name, so a folder works only together with course.Enter,
    // as in the pictures test.
    course.Write(folder + file, test::W(text));
    // Kept in stracts until the fixture goes or the vector is cleared. If Build throws, the stract
    // still stays there.
    stracts.push_back(std::make_unique<TSkStract>(&on, file));
    stracts.back()->Build();
    return *stracts.back();
  }
  QWidget* Widget(TSkStract& stract, const std::string& name) {
    // Null when the name is missing or the object is no widget.
    return qobject_cast<QWidget*>(stract.GetControl(name));
  }
  // The messages that name the file, without the description's name before them.
  std::vector<std::string> SkinMessages() const {
    std::vector<std::string> found;
    for (const std::string& message : messages.Messages) {
      // One message may carry several sentences about skin files, separated by CRLF. For example,
      // "d.txt\r\nФайл оформления a…\r\nФайл оформления b…" gives two entries.
      std::size_t at = message.find("Файл оформления");
      while (at != std::string::npos) {
        const std::size_t end = message.find("\r\n", at);
        // When no CRLF follows, npos as the length takes the rest of the message.
        found.push_back(message.substr(at, end == std::string::npos ? end : end - at));
        // Searching from at + 1 so the same sentence is not found again.
        at = message.find("Файл оформления", at + 1);
      }
    }
    return found;
  }

  test::TTempConfig config;
  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  // Declared after form, so the stracts are destroyed before the window they built on.
  std::vector<std::unique_ptr<TSkStract>> stracts;
};

TEST_F(SkinTest, ASheetFromThePackDressesTheWindowAndItsControlsWithPicturesFromThePack) {
  TPackWriter pack;
  pack.Add("skins\\green.qss",
           "TSkPanel { background: #00ff00; }\n"
           "TSkPic[theme=\"logo\"] { image: url(pics/logo.png); }\n",
           true);
  pack.Add("skins\\pics\\logo.png", Png(Qt::blue), true);
  pack.Write(course.Native() + "interface.dat");
  // The pack must be open before Build for the packed names to be read from it.
  ASSERT_TRUE(OpenPack(course.Native() + "interface.dat"));
  // A loose file of a packed name is not what the player reads.
  course.Write("skins/green.qss", "TSkPanel { background: #ff0000; }");
  TSkStract& stract = Build(form, "d.txt",
                            "[f]\ntype=form\nskin=Skins\\Green.qss*window\n"
                            "[p]\ntype=panel\nwidth=20\nheight=20\n"
                            "[logo]\ntype=pic\nleft=30\nwidth=20\nheight=20\nskin=logo\n");
  // The property keeps the path as the description wrote it, case and all.
  EXPECT_EQ(form.property("kvSkin").toString(), "Skins\\Green.qss");
  EXPECT_EQ(form.property("theme").toString(), "window");
  EXPECT_EQ(Widget(stract, "p")->grab().toImage().pixelColor(10, 10), QColor(0, 255, 0));
  // pics/logo.png resolves against the sheet's folder to the packed skins\pics\logo.png.
  EXPECT_EQ(Widget(stract, "logo")->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
  EXPECT_EQ(SkinMessages(), std::vector<std::string>{});
}

// A window owned by another that wears the same skin takes it from its
// owner, through a change of the player's look and back.
TEST_F(SkinTest, AnOwnedWindowWithItsOwnersSkinWearsItFromItsOwner) {
  course.Write("green.qss", "TSkPanel { background: #00ff00; }");
  Build(form, "main.txt", "[f]\ntype=form\nskin=green.qss\n");
  // owned has form as its parent, which makes form its owner.
  TSkForm owned(&form);
  TSkStract& stract = Build(owned, "find.txt", "[g]\ntype=form\nskin=green.qss\n[p]\ntype=panel\nwidth=20\nheight=20\n");
  const auto panel = [&] { return Widget(stract, "p")->grab().toImage().pixelColor(10, 10); };
  for (const char* look : {"default", "contrast", "default"}) {
    SCOPED_TRACE(look);
    // An empty string means the look was set.
    EXPECT_EQ(SetPlayerLook(look), "");
    EXPECT_EQ(owned.property("kvSkin").toString(), "green.qss");
    // The owned window carries no sheet of its own, yet its panel is green under the default look,
    // so the sheet reaches it from its owner. Under the contrast look the green is gone, and it
    // returns on the way back to default.
    EXPECT_TRUE(owned.styleSheet().isEmpty());
    EXPECT_EQ(panel() == QColor(0, 255, 0), std::string(look) == "default");
  }
  // Another skin than its owner's is its own.
  TSkForm other(&form);
  course.Write("blue.qss", "TSkPanel { background: #0000ff; }");
  Build(other, "other.txt", "[h]\ntype=form\nskin=blue.qss\n");
  // A skin other than the owner's gives the window a sheet of its own.
  EXPECT_FALSE(other.styleSheet().isEmpty());
}

TEST_F(SkinTest, TheFirstKeyNamingASkinFileLinksItsControl) {
  course.Write("blue.skn", "QPushButton { color: #0000ff; }");
  course.Write("Skins/Main.theme", "QPushButton { color: #00ff00; }");
  TSkStract& stract = Build(form, "d.txt",
                            "[f]\ntype=form\nskin=Skins\\Main.theme\n"
                            "[one]\ntype=button\nskin=*blue.skn\n[two]\ntype=button\nskin=quiet*BLUE.skn\n"
                            "[same]\ntype=button\nskin=*main.theme\n[list]\ntype=combo_box\nskin=*other.skn\n"
                            "[label]\ntype=label\nskin=title*blue2.skn\n[empty]\ntype=button\nskin=\n");
  EXPECT_EQ(form.property("kvSkin").toString(), "Skins\\Main.theme");
  EXPECT_FALSE(form.styleSheet().isEmpty());
  EXPECT_EQ(Widget(stract, "one")->property("kvSkin").toString(), "blue.skn");
  EXPECT_FALSE(Widget(stract, "one")->styleSheet().isEmpty());
  // The second key naming the file, in another case, leaves its control as it was.
  EXPECT_TRUE(Widget(stract, "two")->styleSheet().isEmpty());
  EXPECT_EQ(Widget(stract, "two")->property("theme").toString(), "quiet");
  // The form's file in a folder and a button's without one are one record.
  EXPECT_TRUE(Widget(stract, "same")->styleSheet().isEmpty());
  // A file the course lacks keeps the built-in look and says nothing.
  EXPECT_TRUE(Widget(stract, "list")->styleSheet().isEmpty());
  // A missing file sets no kvSkin property at all.
  EXPECT_FALSE(Widget(stract, "list")->property("kvSkin").isValid());
  // A label takes only the theme object; an empty value changes nothing.
  EXPECT_EQ(Widget(stract, "label")->property("theme").toString(), "title");
  EXPECT_TRUE(Widget(stract, "label")->styleSheet().isEmpty());
  // An empty skin value leaves the theme at "default".
  EXPECT_EQ(Widget(stract, "empty")->property("theme").toString(), "default");
  EXPECT_TRUE(Widget(stract, "empty")->styleSheet().isEmpty());
  EXPECT_EQ(SkinMessages(), std::vector<std::string>{});
}

TEST_F(SkinTest, AFileThatIsNoSheetLeavesTheBuiltInLookAndIsNamedOnce) {
  const struct {
    const char* File;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"empty.qss", "", "он пуст"},
      {"old.skn", std::string("SKIN\x00\x01\x02\x03", 8) + std::string(300, '\x7f'), "это не таблица стилей, а двоичный файл"},
      {"huge.qss", "QLabel { color: red; }\n" + std::string(10u << 20, ' '), "он больше 1 МБ"},
      {"broken.qss", "QLabel { color: red; } QPushButton { color", "фигурная скобка не закрыта"},
      {"qtfails.qss", "QLabel { color: red; } QPushButton { color: red; ) }", "Qt не может разобрать эту таблицу стилей"},
      {"all.qss", "QLabel { color: red; } * { background: red; }",
       "правило для всех элементов сразу (*) оформление не принимает"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    messages.Messages.clear();
    course.Write(c.File, c.Bytes);
    // The same file is named by the form and by a button, so both kinds of key meet the refused
    // file.
    const std::string text = std::string("[f]\ntype=form\nskin=") + c.File + "\n[b]\ntype=button\nskin=*" + c.File + "\n";
    TSkForm window;
    Build(window, "d.txt", text);
    EXPECT_TRUE(window.styleSheet().isEmpty());
    // No kvSkin is set for a file that was refused.
    EXPECT_FALSE(window.property("kvSkin").isValid());
    // A second window naming it again: still the built-in look, no second message.
    TSkForm second;
    // A second build of the same text must not produce a second message about the file.
    TSkStract& again = Build(second, "e.txt", text);
    EXPECT_TRUE(Widget(again, "b")->styleSheet().isEmpty());
    // Across both builds and both keys, exactly one sentence names the file and its reason.
    EXPECT_EQ(SkinMessages(),
              std::vector<std::string>{std::string("Файл оформления ") + c.File + " не удаётся прочитать: " + c.Reason + "."});
    // The builds are destroyed here, before window and second leave scope at the end of this pass.
    stracts.clear();
  }
}

TEST_F(SkinTest, PicturesFromOutsideTheCourseAreDroppedWithTheirMessage) {
  // The returned path is used below as an absolute url outside the course.
  const std::string outside = course.Write("secret.png", Png(Qt::red));
  // "course" becomes the course folder, so secret.png now lies one level above it.
  course.Enter("course");
  course.Write("course/skin.qss",
               "TSkPic[theme=\"a\"] { image: url(../secret.png); }\n"
               "TSkPic[theme=\"b\"] { image: url(" + outside + "); }\n"
               "TSkPic[theme=\"c\"] { image: url(http://example.org/x.png); }\n"
               "TSkPic[theme=\"d\"] { image: url(gone.png); background: #ffff00; }\n"
               "TSkPic[theme=\"e\"] { image: url(notes.png); }\n");
  // A file with the right name whose bytes are no picture.
  course.Write("course/notes.png", "not a picture");
  TSkStract& stract = Build(form, "d.txt",
                            "[f]\ntype=form\nskin=skin.qss\n"
                            "[d]\ntype=pic\nwidth=20\nheight=20\nskin=d\n",
                            "course/");
  EXPECT_EQ(form.property("kvSkin").toString(), "skin.qss");
  EXPECT_FALSE(form.styleSheet().contains("secret"));
  EXPECT_FALSE(form.styleSheet().contains("example.org"));
  // The rule keeps what it had besides the lost picture.
  EXPECT_EQ(Widget(stract, "d")->grab().toImage().pixelColor(10, 10), QColor(Qt::yellow));
  const std::string head = "Файл оформления skin.qss: рисунок ";
  // One sentence per dropped picture, in sheet order, each with its reason.
  EXPECT_EQ(SkinMessages(), (std::vector<std::string>{
                                head + "../secret.png не взят: путь ведёт за пределы курса.",
                                head + outside + " не взят: путь ведёт за пределы курса.",
                                head + "http://example.org/x.png не взят: адрес ведёт не к файлу курса.",
                                head + "gone.png не взят: такого файла в курсе нет.",
                                head + "notes.png не взят: это не рисунок, или он слишком велик.",
                            }));
}

TEST_F(SkinTest, TheDumpGivesEachWindowItsSkinAndEachObjectItsTheme) {
  course.Write("look.qss", "QPushButton { color: #0000ff; }");
  Build(form, "skinned.txt", "[f]\ntype=form\nskin=look.qss\n[b]\ntype=button\n[l]\ntype=label\nskin=title\n[e]\ntype=edit_box\n");
  TSkForm plain;
  Build(plain, "plain.txt", "[g]\ntype=form\nskin=*window\n");
  std::map<QString, QString> skins;
  std::map<QString, QString> themes;
  // Each window in the dump has its description file, its skin and its objects with name and
  // theme.
  for (const QJsonValue window : DumpState()["windows"].toArray()) {
    skins[window["description"].toString()] = window["skin"].toString();
    for (const QJsonValue object : window["objects"].toArray())
      themes[object["name"].toString()] = object["theme"].toString();
  }
  // A window whose key names only a theme and no file reports "default" as its skin.
  EXPECT_EQ(skins, (std::map<QString, QString>{{"skinned.txt", "look.qss"}, {"plain.txt", "default"}}));
  // Only the three controls appear, not the form sections. An edit box reports an empty theme,
  // while a button without a skin key reports "default".
  EXPECT_EQ(themes, (std::map<QString, QString>{{"b", "default"}, {"l", "title"}, {"e", ""}}));
}

}  // namespace
}  // namespace kv
