/*
 * Tests the checking of item files that controls load, such as trees, lists, galleries, combo
 * boxes, grids and diagrams. Each case writes one such file in Windows-1251 beside a few pictures
 * and a page. It then runs CheckLoadedFile with the control's type and action and hands each
 * item's command to TCommandStringCheck, as the main window would. Findings come back as report
 * lines and are matched by their start and by words they must hold. TObjects supplies the window's
 * objects, an HTML view and an image, which the actions in the cases name as their targets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckReport.h"
#include "check/CommandStringCheck.h"
#include "check/CourseFiles.h"
#include "check/DescriptionCheck.h"
#include "check/ItemFilesCheck.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// The objects of the window that holds the controls.
class TObjects final : public TObjectLookup {
 public:
  // Returns a pointer into the map, or null for a name the window lacks. The pointer stays valid
  // only while this object lives.
  const std::string* TypeOf(const std::string& name) const override {
    const auto found = FTypes.find(name);
    return found == FTypes.end() ? nullptr : &found->second;
  }

 private:
  // "view" and "pic" are the targets of actions such as html_load*view and img_load*pic used in
  // the cases.
  std::map<std::string, std::string> FTypes{{"view", "html"}, {"pic", "image"}};
};

// Each finding is taken to be one line of AsText. A last piece with no trailing newline would be
// dropped.
std::vector<std::string> Lines(const TCheckReport& report) {
  std::vector<std::string> lines;
  std::string text = report.AsText();
  // at is set in the condition, and each round erases up to and including the newline just copied.
  for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
    lines.push_back(text.substr(0, at));
  return lines;
}

// The course the loaded files name: pictures and pages that are there.
void WritePictures(const test::TTempCourse& course) {
  course.Write("pictures/book.png", "png");
  course.Write("pictures/sun.png", "png");
  course.Write("pictures/sun_small.png", "png");
  course.Write("content/a.htm", "<p>a</p>");
}

// The findings of `file` (UTF-8 text, written as Windows-1251) loaded by a control of `type` with `action`, in a main window.
std::vector<std::string> FindingsOf(const std::string& type, const std::string& file, const std::string& text,
                                    const std::string& action) {
  test::TTempCourse course;
  WritePictures(course);
  // Cases are written as UTF-8 in the source, but the player reads Windows-1251, so the file is
  // converted before it is written.
  course.Write(file, Utf8ToCp1251(text));
  const TCourseFiles files(course.Native());
  TCheckReport report;
  const TObjects objects;
  std::vector<TWantedDescription> wanted;
  // The course path is given with backslashes, as findings name it. For example, "data/t.txt"
  // becomes "data\\t.txt", which is the form the expected prefixes use.
  std::string coursePath = file;
  for (char& c : coursePath)
    if (c == '/') c = '\\';
  // For each command an item fires, with its line, a new TCommandStringCheck checks it as a
  // main-window handler. It shares the files, the objects and the wanted list, and reports into
  // the report it is handed.
  CheckLoadedFile(files, report, type, coursePath, action, [&](TCheckReport& into, const std::string& command, int line) {
    TCommandStringCheck(files, into, coursePath, THandler::Main, objects, wanted).Check(command, line);
  });
  return Lines(report);
}

struct TCase {
  const char* Name;
  const char* Type;
  const char* File;
  const char* Text;
  const char* Action;
  std::vector<std::string> Expected;  // each finding's start, then words it must hold, "|" between
};

// The number of findings must match exactly, and they are compared in order. For "items.txt:2:
// error:|html_load|нет файла content\\b.htm", the line must start with "items.txt:2: error:" and
// contain the two later pieces.
void Expect(const TCase& c) {
  const std::vector<std::string> found = FindingsOf(c.Type, c.File, c.Text, c.Action);
  ASSERT_EQ(found.size(), c.Expected.size()) << c.Name << "\n" << testing::PrintToString(found);
  for (std::size_t i = 0; i < found.size(); ++i) {
    std::string expected = c.Expected[i];
    const std::string head = expected.substr(0, expected.find('|'));
    // rfind(head, 0) can only match at position 0, so comparing it with 0 tests whether the line
    // starts with head.
    EXPECT_EQ(found[i].rfind(head, 0), 0u) << c.Name << ": " << found[i];
    for (std::size_t at = expected.find('|'); at != std::string::npos; at = expected.find('|', at + 1)) {
      // For the last piece, the next find returns npos, so the length wraps to a huge value and
      // substr takes the rest of the text.
      const std::string word = expected.substr(at + 1, expected.find('|', at + 1) - at - 1);
      EXPECT_NE(found[i].find(word), std::string::npos) << c.Name << ": " << found[i] << " lacks " << word;
    }
  }
}

TEST(ItemFilesCheck, CleanFilesHaveNoFindings) {
  // The gallery's second line differs only in letter case from existing files and is still
  // accepted. The grid's blank line counts as a cell, so 2#2 is filled by A, B, an empty cell and
  // D.
  const TCase cases[] = {
      {"a contents tree with pictures, pages put into its action", "tree", "items.txt",
       "Глава;content\\a.htm;pictures\\book.png\r\n\tТема;content\\a.htm#top\r\n\r\nРаздел\r\n",
       "html_load*view*insert", {}},
      {"a check-box tree fires its action with the argument after it", "tree_ex", "steps.txt",
       "Подготовка\r\n\tТермометр;content\\a.htm\r\n", "html_load*view", {}},
      {"a gallery shows thumbnails and loads pictures", "list_img", "gallery.txt",
       "pictures\\sun_small.png=pictures\\sun.png;Солнце\r\npictures\\Sun_Small.png=pictures\\SUN.png\r\n",
       "img_load*pic", {}},
      {"a combo box fires its action alone where it has no \"insert\"", "combo_box", "classes.txt", "5 А;go_infp\r\n",
       "nil", {}},
      {"a table of 2x2 cells, an empty cell among them", "grid", "data/t.txt", "2#2\r\nA\r\nB\r\n\r\nD\r\n", "", {}},
      {"an HTML table whose file ends in a line break", "html_grid", "data/t.txt", "1#2\r\nA\r\nB\r\n", "", {}},
      {"a diagram with both decimal separators and blank lines", "diagram", "data/d.txt",
       "Меркурий=4,9\r\n\r\nВенера= 12.1 \r\n", "", {}},
  };
  for (const TCase& c : cases) Expect(c);
}

// Each case expects exactly the listed findings, in the listed order, and an empty list means the
// file must pass.
TEST(ItemFilesCheck, FindsEachSeededFaultAtItsLine) {
  const TCase cases[] = {
      {"a tree item's picture is missing, said once however often named", "tree", "items.txt",
       "Глава;1;pictures\\bo-ok.png\r\nТема;2;pictures\\bo-ok.png\r\n", "",
       {"items.txt:1: error:|нет файла pictures\\bo-ok.png|pictures\\book.png?"}},
      {"a tree item's page put into the action is missing", "tree", "items.txt",
       "Глава;content\\a.htm\r\n\tТема;content\\b.htm\r\n", "html_load*view*insert",
       {"items.txt:2: error:|html_load|нет файла content\\b.htm"}},
      {"the contents tree of the tutor screen opens topics by number", "tree", "items.txt",
       "Глава;1\r\n\tТема;первая\r\n", "info", {"items.txt:2: error:|info|«первая» — не номер темы"}},
      {"a list box entry's argument, after its caption and \"#;#\", goes after the action", "list_box", "list.txt",
       "Вода\r\nЛёд#;#content\\a.htm\r\nПар#;#content\\steam.htm\r\n", "html_load*view",
       {"list.txt:3: error:|html_load|нет файла content\\steam.htm"}},
      // The description says it where the action is written.
      {"a fault of the action itself is not said on its items", "tree", "items.txt", "A;1\r\nB;2\r\n", "go_infp", {}},
      {"a combo box line's argument put into its action", "combo_box", "classes.txt",
       "5 А;nil\r\n;skipped\r\n5 Б;go_infp\r\n", "insert", {"classes.txt:3: error:|неизвестная команда «go_infp»"}},
      {"a check-box item's argument goes after the action", "tree_ex", "steps.txt", "Шаг;content\\c.htm\r\n",
       "html_load*view", {"steps.txt:1: error:|html_load|нет файла content\\c.htm"}},
      {"a tree nested deeper than any tree holds", "tree", "items.txt",
       [] {
         // The string is static so that its c_str stays valid after the lambda returns, since
         // TCase keeps only the pointer. Line i holds i tabs, so the 102 lines reach a depth of
         // 101.
         static std::string deep;
         for (int level = 0; level < 102; ++level) deep += std::string(level, '\t') + "x\n";
         return deep.c_str();
       }(),
       "", {"items.txt: error:|глубже 100"}},
      {"a gallery's thumbnail and picture missing, a line without a picture, a blank line", "list_img",
       "gallery.txt", "pictures\\moon_small.png=pictures\\moon.png\r\npictures\\sun_small.png\r\n\r\n", "img_load*pic",
       {"gallery.txt:1: error:|нет файла pictures\\moon_small.png", "gallery.txt:1: error:|img_load|нет файла pictures\\moon.png",
        "gallery.txt:2: error:|нет картинки после «=»", "gallery.txt:3: warning:|пустая строка"}},
      {"a gallery without an action fires the picture's name as a command", "list_img", "gallery.txt",
       "pictures\\sun_small.png=pictures\\sun.png\r\n", "", {"gallery.txt:1: error:|неизвестная команда"}},
      {"a table header that is no size", "grid", "data/t.txt", "2x2\r\nA\r\n", "",
       {"data\\t.txt:1: error:|3#4|не загрузится"}},
      {"a table with fewer cells than its header says", "html_grid", "data/t.txt", "2#2\r\nA\r\nB\r\nC\r\n", "",
       {"data\\t.txt:1: error:|только 3 из 4"}},
      {"a table with lines past its cells", "grid", "data/t.txt", "1#2\r\nA\r\nB\r\n\r\nC\r\n", "",
       {"data\\t.txt:5: warning:|после последней ячейки|1#2"}},
      {"a table file larger than the player reads", "grid", "data/t.txt",
       [] {
         // 5 << 20 is 5 MiB of text, which is past the 4 MB limit the finding names.
         static const std::string huge = "1#1\r\n" + std::string(5 << 20, 'x');
         return huge.c_str();
       }(),
       "", {"data\\t.txt: error:|не читается|4 МБ"}},
      {"an empty table file", "grid", "data/t.txt", "", "", {"data\\t.txt: warning:|пуст"}},
      {"a diagram's value that is no number, a line without '=', a name given twice", "diagram", "data/d.txt",
       "Марс=много\r\nЗемля\r\nВенера=1\r\nвенера=2\r\n", "",
       {"data\\d.txt:1: error:|«много» — не число|«Марс»", "data\\d.txt:2: error:|нет «=»|«Земля»",
        "data\\d.txt:4: warning:|«венера»|строке 3"}},
  };
  for (const TCase& c : cases) Expect(c);
}

// Each of the 400 lines names a missing picture, p0.png to p399.png. Fifty are shown, and one
// count finding says the remaining 400 - 50 = 350.
TEST(ItemFilesCheck, ABrokenFileGivesAFewFindingsAndACount) {
  std::string broken;
  for (int i = 0; i < 400; ++i) broken += "A;" + std::to_string(i) + ";p" + std::to_string(i) + ".png\n";
  const std::vector<std::string> found = FindingsOf("tree", "items.txt", broken, "");
  // The count is about the whole file, and so comes first.
  ASSERT_EQ(found.size(), 51u);
  EXPECT_EQ(found.front().rfind("items.txt: error:", 0), 0u) << found.front();
  EXPECT_NE(found.front().find("ещё 350"), std::string::npos) << found.front();
}

// The fifty warnings fill every shown place, so the error from "Other=x" is held back. The report
// must still count as failing.
TEST(ItemFilesCheck, AnErrorPastTheFindingsShownStillFailsTheCheck) {
  // Fifty warnings (fifty names each given twice), then an error the file does not show.
  std::string text;
  for (int i = 0; i < 50; ++i) text += "Bar" + std::to_string(i) + "=1\nBar" + std::to_string(i) + "=1\n";
  text += "Other=x\n";
  test::TTempCourse course;
  course.Write("d.txt", text);
  const TCourseFiles files(course.Native());
  TCheckReport report;
  // The action is empty, so no item fires a command, and the callback does nothing.
  CheckLoadedFile(files, report, "diagram", "d.txt", "", [](TCheckReport&, const std::string&, int) {});
  EXPECT_TRUE(report.HasErrors()) << report.AsText();
  // That is 51 findings: the fifty shown warnings plus the count finding.
  EXPECT_EQ(report.Findings().size(), 51u);
}

// The description's own tree: its action and window decide the commands, and
// a file two windows load alike is said once.
TEST(ItemFilesCheck, TheDescriptionsTreeLoadsItsItemsWithItsAction) {
  test::TTempCourse course;
  WritePictures(course);
  // Both forms hold the same tree loading items.txt with the same action, so its one missing page
  // must be reported once, not once per window.
  const std::string tree = "[view]\r\ntype=html\r\n[toc]\r\ntype=tree\r\naction=html_load*view*insert\r\nload=items.txt\r\n";
  course.Write("struct_main.txt", "[main]\r\ntype=form\r\n" + tree);
  course.Write("struct_other.txt", "[other]\r\ntype=form\r\n" + tree);
  course.Write("items.txt", "A;content\\a.htm\r\nB;content\\gone.htm\r\n");
  const TCourseFiles files(course.Native());
  TCheckReport report;
  CheckDescriptions(files, report);
  std::vector<std::string> ofItems;
  // Only lines starting with items.txt are kept. Findings about the description files themselves
  // are not part of this check.
  for (const std::string& line : Lines(report))
    if (line.rfind("items.txt", 0) == 0) ofItems.push_back(line);
  ASSERT_EQ(ofItems.size(), 1u) << testing::PrintToString(Lines(report));
  EXPECT_EQ(ofItems[0].rfind("items.txt:2: error:", 0), 0u) << ofItems[0];
  EXPECT_NE(ofItems[0].find("нет файла content\\gone.htm"), std::string::npos) << ofItems[0];
}

}  // namespace
}  // namespace kv
