/*
 * Checks how a style sheet is prepared for a course. PrepareSkinSheet takes the raw bytes, the
 * sheet's course path and a lookup from a course path to a picture copy. It returns either a Fault
 * with an empty Sheet, or a rewritten Sheet plus a list of Dropped declarations, each with its
 * reason. The tests cover sheets refused as a whole, url() rewriting relative to the sheet's
 * folder, and the keeping of selectors and encodings. TSkSkin is checked last: it keeps one record
 * per file-name part and calls its loader only for the first key that names a file.
 */
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "interpreter/SkinSheet.h"
#include "interpreter/skSkin.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// Pictures the course has, by course path, as the copies a sheet may name.
TSkinPicture CoursePicture(const std::string& path) {
  // Keys are course paths with backslashes, relative to the course root. A url "img/a.png" in
  // skins\main.qss must therefore arrive as "skins\img\a.png" to be found, and "../top.png" must
  // arrive as "top.png".
  static const std::map<std::string, std::string> course = {{"skins\\img\\a.png", "/run/0.png"},
                                                            {"skins\\b.png", "/run/1.png"},
                                                            {"top.png", "/run/2.png"}};
  const auto found = course.find(path);
  // An unknown path gives an empty copy and a reason in Windows-1251. That reason comes back
  // unchanged as the Dropped reason for missing.png below.
  if (found == course.end()) return {{}, test::W("нет")};
  return {found->second, {}};
}

// Every sheet here is placed at skins\main.qss, so relative urls resolve against the skins folder.
TSkinSheet Prepare(const std::string& text) { return PrepareSkinSheet(text, "skins\\main.qss", CoursePicture); }

TEST(SkinSheetTest, SheetsThatAreNoSkinLeaveTheBuiltInLook) {
  // The binary case gives its length because its bytes hold a zero that would end a plain literal.
  // The oversized case is exactly one byte past kMaxSkinBytes. A selector list with * anywhere in
  // it is refused whole, as the "QLabel, * > *:hover" case shows.
  const struct {
    std::string Bytes;
    const char* Fault;
  } cases[] = {
      {"", "он пуст"},
      {" \r\n\t ", "он пуст"},
      {"/* nothing but a comment */", "в нём нет ни одного правила"},
      {std::string("TSE\x01\x00\x02skin", 9), "это не таблица стилей, а двоичный файл"},
      {std::string(kMaxSkinBytes + 1, ' '), "он больше 1 МБ"},
      {"QPushButton { color: red; ", "фигурная скобка не закрыта"},
      {"QPushButton { color: red; } }", "лишняя закрывающая фигурная скобка"},
      {"QPushButton { QLabel { color: red; } }", "фигурные скобки вложены друг в друга"},
      {"QPushButton { font-family: \"Arial; }", "кавычки не закрыты"},
      {"QPushButton { color: red; } /* open", "комментарий не закрыт"},
      {"@import url(x.qss); QPushButton { color: red; }", "правила с @ оформление не поддерживает"},
      {"* { color: red; }", "правило для всех элементов сразу (*) оформление не принимает"},
      {"QLabel, * > *:hover { color: red; }", "правило для всех элементов сразу (*) оформление не принимает"},
      {"{ color: red; }", "у правила нет селектора"},
      {"QPushButton[theme=\"x\" { color: red; }", "квадратная скобка в селекторе не закрыта"},
      {"QPushButton { image: url(a.png; }", "скобка после url( не закрыта"},
      {"QPushButton { image: url(a\".png\"); }", "адрес в url( без кавычек содержит кавычку или скобку"},
      {"QPushButton { color: red; } trailing", "после последнего правила есть текст без фигурных скобок"},
  };
  for (const auto& c : cases) {
    const TSkinSheet sheet = Prepare(c.Bytes);
    // Faults come in Windows-1251 and are converted to UTF-8 to match the literals.
    EXPECT_EQ(Cp1251ToUtf8(sheet.Fault), c.Fault) << c.Bytes.substr(0, 60);
    // Whatever the fault, no sheet text is produced, so the caller keeps the built-in look.
    EXPECT_TRUE(sheet.Sheet.empty()) << c.Bytes.substr(0, 60);
  }
}

// Each url is resolved against the sheet's folder and looked up in the course. It is then written
// back as a lowercase url with the copy's quoted path. A declaration whose url is a scheme, an
// absolute or resource path, climbs out of the course or is not found is dropped, and the rest of
// its rule stays.
TEST(SkinSheetTest, UrlsNameCopiesOfCoursePicturesOnly) {
  const TSkinSheet sheet = Prepare(
      "TSkPic[theme=\"logo\"] { image: url(img/a.png); }\n"
      "QPushButton { background-image: URL( \"../top.png\" ); color: red }\n"
      "#caption_strip { border-image: url('b.png') 3; }\n"
      "QLabel { background: url(http://example.org/a.png); color: blue; image: url(file:///etc/passwd); }\n"
      "QComboBox { image: url(/etc/passwd); }\n"
      "QComboBox { image: url(:/theme/x.png); }\n"
      "QComboBox { image: url(C:\\x.png); }\n"
      "QComboBox { image: url(../../up.png); }\n"
      "QComboBox { image: url(missing.png); }\n"
      "QTextBrowser { qproperty-source: \"file:///etc/passwd\"; Q\\Property-source: \"x\"; color: red; }\n"
      "QLabel { image: u\\rl(a.png); border-image: url(img\\a.png); font-family: \"a\\\"b\"; }\n");
  ASSERT_EQ(sheet.Fault, "");
  // TSk class names in selectors gain the kv-- prefix. Declarations are written back with ";}"
  // closing the block, so "color: red }" becomes "color: red ;}". A rule whose every declaration
  // went stays as an empty block. The unquoted "img\a.png" is taken with its backslash as a
  // separator.
  EXPECT_EQ(sheet.Sheet,
            "kv--TSkPic[theme=\"logo\"] { image: url(\"/run/0.png\");}\n"
            "QPushButton { background-image: url(\"/run/2.png\"); color: red ;}\n"
            "#caption_strip { border-image: url(\"/run/1.png\") 3;}\n"
            "QLabel { color: blue;}\n"
            "QComboBox {}\nQComboBox {}\nQComboBox {}\nQComboBox {}\nQComboBox {}\n"
            "QTextBrowser { color: red;}\n"
            "QLabel { border-image: url(\"/run/0.png\"); font-family: \"a\\\"b\";}\n");
  // Entries follow sheet order. A failed url fills Url, while a declaration refused for its
  // property leaves Url empty and fills Property, so the check picks whichever is set. A backslash
  // outside a string or url drops the declaration, as u\rl does for image.
  const std::vector<std::pair<std::string, std::string>> dropped = {
      {"http://example.org/a.png", "адрес ведёт не к файлу курса"},
      {"file:///etc/passwd", "адрес ведёт не к файлу курса"},
      {"/etc/passwd", "путь ведёт за пределы курса"},
      {":/theme/x.png", "путь ведёт за пределы курса"},
      {"C:\\x.png", "путь ведёт за пределы курса"},
      {"../../up.png", "путь ведёт за пределы курса"},
      {"missing.png", "нет"},
      // Declarations that set a widget's properties, or hide a name behind an escape, go too.
      {"qproperty-source", "свойства виджетов оформление не задаёт"},
      {"Q\\Property-source", "знак \\ допустим только в строке или адресе"},
      {"image", "знак \\ допустим только в строке или адресе"}};
  // Asserted first so the loop below never indexes past Dropped.
  ASSERT_EQ(sheet.Dropped.size(), dropped.size());
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    EXPECT_EQ(sheet.Dropped[i].Url.empty() ? sheet.Dropped[i].Property : sheet.Dropped[i].Url, dropped[i].first);
    EXPECT_EQ(Cp1251ToUtf8(sheet.Dropped[i].Reason), dropped[i].second);
  }
}

// Selectors keep ids, sub-controls, attribute strings and names already prefixed. Comments and the
// space after a selector comma go.
TEST(SkinSheetTest, SelectorsKeepWhatTheyNameAndTheTextItsEncoding) {
  const struct {
    std::string Bytes;
    std::string Sheet;
  } cases[] = {
      // Strings, ids, sub-controls and Qt's own classes stay as written; comments go.
      {"QPushButton#TOk:hover, TSkPanel > QLabel[text=\"T,{x}\"] /* c */ { font-family: \"T{;}\"; }",
       "QPushButton#TOk:hover,kv--TSkPanel > QLabel[text=\"T,{x}\"] { font-family: \"T{;}\";}\n"},
      {"kv--TSkButton::menu-indicator { width: 0; }", "kv--TSkButton::menu-indicator { width: 0;}\n"},
      {"#box * { color: red; }", "#box * { color: red;}\n"},
      // Windows-1251 unless marked as UTF-8.
      {test::W("QLabel { font-family: \"Шрифт\"; }"), "QLabel { font-family: \"Шрифт\";}\n"},
      {"\xEF\xBB\xBFQLabel { font-family: \"Шрифт\"; }", "QLabel { font-family: \"Шрифт\";}\n"},
  };
  // Both encoding cases expect the same UTF-8 output. Bytes without the UTF-8 mark are read as
  // Windows-1251, and the mark itself is not copied into the sheet.
  for (const auto& c : cases) {
    const TSkinSheet sheet = Prepare(c.Bytes);
    EXPECT_EQ(sheet.Fault, "") << c.Bytes;
    EXPECT_EQ(sheet.Sheet, c.Sheet);
  }
}

// A loader that counts its loads and marks the link with the path it loaded.
struct TCountingLoader {
  // Paths in the order the loader was called, one per load.
  std::vector<std::string> Loaded;
  TSkSkin::TLoader Loader() {
    // The lambda captures this, so the loader object must outlive any TSkSkin holding it. Here it
    // is declared first and so is destroyed last.
    return [this](const std::string& path) {
      Loaded.push_back(path);
      // The link's File is the path loaded, so FindLink shows which key's path made the record.
      return TThemeLink{path, {}};
    };
  }
};

TEST(SkSkinTest, OneRecordPerFileNamePartTheFirstKeyLinks) {
  TCountingLoader loader;
  TSkSkin skins(loader.Loader());
  // An empty name makes no record and calls no loader.
  EXPECT_FALSE(skins.AddSkin(""));
  EXPECT_EQ(skins.FindLink(""), nullptr);
  // Two buttons with one skin file: the first is linked, the second is not.
  EXPECT_TRUE(skins.AddSkin("blue.skn"));
  // AddSkin is true only when it makes a record; a repeat gives false and no load.
  EXPECT_FALSE(skins.AddSkin("blue.skn"));
  // The same file-name part in another folder and another case is the same record.
  EXPECT_TRUE(skins.AddSkin("C:\\Course\\Skins\\Main.theme"));
  EXPECT_FALSE(skins.AddSkin("main.THEME"));
  EXPECT_FALSE(skins.AddSkin("other/MAIN.theme"));
  // Two records gave exactly two loads, each with the path of the key that made it.
  EXPECT_EQ(loader.Loaded, (std::vector<std::string>{"blue.skn", "C:\\Course\\Skins\\Main.theme"}));
  // Lookup folds the same way, so another folder finds the record, and the link keeps the first
  // key's full path.
  ASSERT_NE(skins.FindLink("skins\\main.theme"), nullptr);
  EXPECT_EQ(skins.FindLink("skins\\main.theme")->File, "C:\\Course\\Skins\\Main.theme");
  EXPECT_EQ(skins.FindLink("Blue.SKN")->File, "blue.skn");
  EXPECT_EQ(skins.FindLink("red.skn"), nullptr);
  // Only ASCII letters fold: a Cyrillic name in another case is another file.
  EXPECT_TRUE(skins.AddSkin(test::W("Синий.skn")));
  EXPECT_EQ(skins.FindLink(test::W("синий.skn")), nullptr);
}

}  // namespace
}  // namespace kv
