/*
 * Checks CheckDescriptions against courses written to a temporary folder. WriteCleanCourse lays
 * out a course with no faults; each test then overwrites or removes one file and compares the
 * findings. FindingsOf runs the check over a TCourseFiles view of the folder and splits the report
 * text into lines, so assertions read the same "FILE:LINE: severity: text" form a user sees. The
 * seeded-fault test builds a fresh course per case so that faults never add up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "check/CheckReport.h"
#include "check/CourseFiles.h"
#include "check/DescriptionCheck.h"
#include "util/Cp1251.h"

namespace kv {
namespace {

// The tutor screen with every object the player looks up in it.
std::string ShowDescription() {
  // The html object's menu names menu_html, whose caption, action and key lists each hold two
  // ';'-separated entries; the key list's second entry is empty.
  std::string text =
      "[show]\r\ntype=form\r\n"
      "[html]\r\ntype=html\r\nmenu=menu_html\r\n"
      "[menu_html]\r\ntype=pop_menu\r\ncaption=Copy;Back\r\naction=html_copy*html;go_back\r\nkey=Ctrl+C;\r\n"
      "[label_timer]\r\ntype=label\r\n";
  // Each name becomes an sp_button section. but_print is last, so one seeded case can cut it off
  // by truncating the text.
  for (const char* name : {"panel_div0", "label_title", "but_go_info", "but_go_prev", "but_go_next",
                           "but_info_go_hpora", "but_hpora_go_info", "but_test_go", "but_test_examen", "but_no_test",
                           "but_rep_test", "but_find", "but_go_home", "but_info", "but_hpora", "but_examen",
                           "but_diary", "but_print"})
    text += "[" + std::string(name) + "]\r\ntype=sp_button\r\n";
  return text;
}

// A small course whose descriptions the player builds without a word.
void WriteCleanCourse(const test::TTempCourse& course) {
  // The clean main window uses many value forms the check reads: a percent width, an anchor with
  // '*' entries, a font of four '*' parts, a master, actions joined by '//', paths with either
  // slash, a '#' fragment and a hot_key binding. Every file it names is written below, so no
  // missing-file finding arises.
  course.Write("struct_main.txt",
               "; the main window\r\n[main]\r\ntype=form\r\nwidth=640\r\ncolor=#F0F0F0\r\nskin=skins\\look.qss*main\r\n"
               "[bar]\r\ntype=panel\r\nalign=top\r\nwidth=50%\r\n"
               "[go]\r\ntype=sp_button\r\nmaster=bar\r\nanchor=4 * * 4\r\nfont=Arial*10*#000000*b\r\n"
               "cursor=crHandPoint\r\nvisible=1\r\naction=click_but*about//form_show*struct_about.txt\r\n"
               "[about]\r\ntype=button\r\nmaster=main\r\ntext_align=left\r\naction=goto*4\r\n"
               "[sun]\r\ntype=image\r\nload=pictures\\sun_big.png\r\n"
               "[look]\r\ntype=button\r\naction=skin_set*dark\r\n"
               "[opt]\r\ntype=check_box\r\nenable_control=about;go\r\n"
               "[view]\r\ntype=html\r\nload=content/a.htm#top\r\naction=html_load*view*content\\a.htm\r\n"
               "[keys]\r\ntype=hot_key\r\nhelp=F1*show_teor\r\n"
               "[course_info]\r\ntype=none\r\nsubject=Nature\r\n");
  // This minimal form is what the struct_other.txt cases replace, adding their own text after it.
  course.Write("struct_other.txt", "[other]\r\ntype=form\r\n");
  course.Write("struct_show.txt", ShowDescription());
  // tree_rez is linked to page. One case leaves out tree_rez and expects a finding that names it
  // with its type.
  course.Write("struct_searching.txt",
               "[find]\r\ntype=form\r\n[progress]\r\ntype=progress_bar\r\n"
               "[page]\r\ntype=html\r\n[tree_rez]\r\ntype=tree\r\nlink_html=page\r\n"
               "[go]\r\ntype=button\r\naction=work_find\r\n");
  // struct_about.txt is the window opened by form_show from the main window's go button.
  course.Write("struct_about.txt", "[about]\r\ntype=form\r\n[close]\r\ntype=button\r\naction=form_close*1\r\n");
  course.Write("skins/look.qss", "QWidget {}");
  course.Write("pictures/sun_big.png", "png");
  course.Write("content/a.htm", "<p>a</p>");
}

// Every finding as "FILE:LINE: error|warning: TEXT", in UTF-8.
std::vector<std::string> FindingsOf(const std::string& folder) {
  // CheckDescriptions writes every finding into the report.
  const TCourseFiles files(folder);
  TCheckReport report;
  CheckDescriptions(files, report);
  std::vector<std::string> lines;
  std::string text = report.AsText();
  // Each pass takes the text before the next '\n' and erases through it. AsText ends every finding
  // with a newline, so each finding becomes one line and an empty report gives no lines.
  for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
    lines.push_back(text.substr(0, at));
  return lines;
}

TEST(DescriptionCheck, ACleanCourseHasNoFindings) {
  test::TTempCourse course;
  WriteCleanCourse(course);
  // A course the player builds without a word must give no findings at all.
  EXPECT_EQ(FindingsOf(course.Native()), std::vector<std::string>{});
}

// Each case puts one fault into the clean course and expects exactly one
// finding: its file, line and severity, and the words that say what is wrong.
TEST(DescriptionCheck, FindsEachSeededFaultAtItsLine) {
  // struct_other.txt is "[other]\r\ntype=form\r\n" and then the case's text, from line 3.
  const struct {
    // This is the file the case writes.
    const char* File;
    const char* Text;
    const char* Finding;  // the start of the finding
    // Each word must appear somewhere in the finding.
    std::vector<const char*> Words;
  } cases[] = {
      {"struct_other.txt", "[b]\r\ntype=buton\r\n", "struct_other.txt:4: error:", {"неизвестный тип", "button?"}},
      {"struct_other.txt", "[b]\r\n", "struct_other.txt:3: error:", {"не указан тип"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\ncaptoin=Go\r\n", "struct_other.txt:5: warning:",
       {"captoin", "button", "caption?"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\nwidth=wide\r\n", "struct_other.txt:5: error:",
       {"width", "не целое число", "остановится"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\nfont=Arial*10*pink\r\n", "struct_other.txt:5: error:",
       {"font", "не цвет"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\nanchor=1 x\r\n", "struct_other.txt:5: error:", {"anchor", "\"x\""}},
      {"struct_other.txt", "[b]\r\ntype=label\r\ncursor=crFinger\r\n", "struct_other.txt:5: error:", {"cursor"}},
      // The last entry of a key is the one read: the earlier one's value is no fault.
      {"struct_other.txt", "[b]\r\ntype=label\r\nwidth=x\r\nWidth=9\r\n", "struct_other.txt:6: warning:",
       {"Width", "не раз"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\nvisible=yes\r\n", "struct_other.txt:5: warning:",
       {"visible", "yes", "по умолчанию"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\nalign=middle\r\n", "struct_other.txt:5: warning:", {"middle", "none"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\nmaster=boxx\r\n[box]\r\ntype=panel\r\n", "struct_other.txt:5: error:",
       {"нет объекта-контейнера boxx", "box?"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\nmaster=c\r\n[c]\r\ntype=label\r\n", "struct_other.txt:5: error:",
       {"c (тип label) не контейнер", "b не будет создан"}},
      // A chain broken at its top is said once, at the break; a circle at each of its objects.
      {"struct_other.txt", "[a]\r\ntype=label\r\nmaster=p1\r\n[p1]\r\ntype=panel\r\nmaster=p2\r\n[p2]\r\ntype=panel\r\nmaster=gone\r\n",
       "struct_other.txt:11: error:", {"gone", "p2 не будет создан"}},
      {"struct_other.txt", "[p1]\r\ntype=panel\r\nmaster=p1\r\n", "struct_other.txt:5: error:", {"p1 ведёт по кругу"}},
      {"struct_other.txt", "[b]\r\ntype=label\r\n[B]\r\ntype=label\r\n", "struct_other.txt:3: error:",
       {"[b] повторяется", "строке 5"}},
      {"struct_other.txt", "[1st]\r\ntype=label\r\n", "struct_other.txt:3: error:", {"1st", "недопустимо"}},
      {"struct_other.txt", "[i]\r\ntype=image\r\nload=pictures\\sun-big.png\r\n", "struct_other.txt:5: error:",
       {"нет файла pictures\\sun-big.png", "pictures\\sun_big.png?"}},
      {"struct_other.txt", "[h]\r\ntype=html\r\nload=content\\start.htm#top\r\n", "struct_other.txt:5: error:",
       {"нет файла content\\start.htm", "остановится"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=click_but*nobody\r\n", "struct_other.txt:5: error:",
       {"click_but", "нет объекта nobody типа button"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=html_copy\r\n", "struct_other.txt:5: error:",
       {"html_copy", "не указан объект типа html"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=tree_next*b\r\n", "struct_other.txt:5: error:",
       {"tree_next", "типа tree", "b — button"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=go_infp\r\n", "struct_other.txt:5: error:",
       {"неизвестная команда «go_infp»", "go_info?"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=goto*5\r\n", "struct_other.txt:5: error:", {"goto", "5"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=show_main//form_mini\r\n", "struct_other.txt:5: error:",
       {"после show_main не выполнятся"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=html_load*h*content\\gone.htm#top\r\n[h]\r\ntype=html\r\n",
       "struct_other.txt:5: error:", {"html_load", "нет файла content\\gone.htm"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=skin_set*skins\\gone.qss\r\n", "struct_other.txt:5: error:",
       {"skin_set", "нет файла skins\\gone.qss"}},
      {"struct_other.txt", "[g]\r\ntype=list_img\r\nnext_gif=pictures\\sun_big.png*pictures\\off.png\r\n",
       "struct_other.txt:5: error:", {"next_gif", "нет файла pictures\\off.png"}},
      {"struct_other.txt", "[b]\r\ntype=button\r\naction=form_show*struct_nowhere.txt\r\n", "struct_other.txt:5: error:",
       {"form_show", "нет файла struct_nowhere.txt"}},
      {"struct_other.txt", "[more]\r\ntype=form\r\naction=form_mini//show_teor\r\n", "struct_other.txt:5: error:",
       {"show_teor", "пока окно строится"}},
      {"struct_other.txt", "[k]\r\ntype=hot_key\r\nquit=Hyper+Q*form_close\r\n", "struct_other.txt:5: error:",
       {"Hyper+Q", "не распознана"}},
      {"struct_other.txt", "[m]\r\ntype=pop_menu\r\ncaption=A;B\r\naction=form_mini;zoom_page\r\n",
       "struct_other.txt:6: error:", {"zoom_page", "предварительного просмотра"}},
      {"struct_other.txt", "[m]\r\ntype=pop_menu\r\ncaption=A\r\n", "struct_other.txt:3: error:", {"меню m", "glob_action"}},
      {"struct_other.txt", "[h]\r\ntype=html\r\nlabel_title=t\r\n[t]\r\ntype=label\r\n", "struct_other.txt:5: error:",
       {"label_title", "создаётся позже"}},
      {"struct_other.txt", "[h]\r\ntype=html\r\nmenu=nomenu\r\n", "struct_other.txt:5: error:",
       {"menu", "нет объекта «nomenu» типа pop_menu"}},
      {"struct_other.txt", "[c]\r\ntype=check_box\r\nenable_control=c;\r\n", "struct_other.txt:5: error:",
       {"enable_control", "нет объекта «»"}},
      // The windows: a command of the main window's in the search window, a
      // form_show window without the handler, the tutor screen short of a button.
      {"struct_searching.txt",
       "[find]\r\ntype=form\r\n[progress]\r\ntype=progress_bar\r\n[tree_rez]\r\ntype=tree\r\n"
       "[b]\r\ntype=button\r\naction=go_info\r\n",
       "struct_searching.txt:9: error:", {"go_info", "только главное окно"}},
      {"struct_about.txt", "[about]\r\ntype=form\r\naction=print\r\n", "struct_about.txt:3: error:", {"print"}},
      {"struct_show.txt", nullptr, "struct_show.txt: error:", {"but_print", "работать не будет"}},
      {"struct_searching.txt", "[find]\r\ntype=form\r\n[progress]\r\ntype=progress_bar\r\n",
       "struct_searching.txt: error:", {"tree_rez (tree)"}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh clean course.
    test::TTempCourse course;
    WriteCleanCourse(course);
    if (std::string(c.File) == "struct_other.txt")
      course.Write(c.File, test::W("[other]\r\ntype=form\r\n") + test::W(c.Text));
    else if (c.Text)
      course.Write(c.File, test::W(c.Text));
    else
      course.Write(c.File, ShowDescription().substr(0, ShowDescription().rfind("[but_print]")));
    const std::vector<std::string> findings = FindingsOf(course.Native());
    // Exactly one finding is allowed; on failure all findings are printed.
    ASSERT_EQ(findings.size(), 1u) << c.Finding << "\n" << ::testing::PrintToString(findings);
    // A result of 0 from rfind at position 0 means the finding starts with the expected file, line
    // and severity.
    EXPECT_EQ(findings[0].rfind(c.Finding, 0), 0u) << findings[0];
    for (const char* word : c.Words) EXPECT_NE(findings[0].find(word), std::string::npos) << findings[0] << " / " << word;
  }
}

// What the player opens at start, and what a description's commands open, must be there.
TEST(DescriptionCheck, DescriptionsThePlayerOpensMustExist) {
  test::TTempCourse course;
  WriteCleanCourse(course);
  // The finding names struct_read.txt, not x.htm, so read is checked by the description file it
  // opens.
  course.Write("struct_other.txt", "[other]\r\ntype=form\r\n[r]\r\ntype=button\r\naction=read*x.htm\r\n");
  // A missing file that the player opens at start is reported against that file with no line
  // number.
  std::filesystem::remove(course.Native() + "struct_searching.txt");
  // The two findings appear in the report's file order, struct_other.txt before
  // struct_searching.txt.
  EXPECT_EQ(FindingsOf(course.Native()),
            (std::vector<std::string>{"struct_other.txt:5: error: нет файла struct_read.txt",
                                      "struct_searching.txt: error: нет файла struct_searching.txt"}));
}

// Whatever the bytes, the check ends with findings, not a crash.
TEST(DescriptionCheck, BinaryAndCutOffDescriptionsAreFindings) {
  // The first input is a NUL, two other bytes and '['. Its length of 4 is given so the NUL is
  // kept. The second is a section header with no closing bracket, and the third is a type value
  // cut short.
  for (const std::string& bytes : {std::string("\x00\x01\xff[", 4), std::string("[main"), std::string("[main]\r\ntype=pa")}) {
    test::TTempCourse course;
    WriteCleanCourse(course);
    course.Write("struct_main.txt", bytes);
    // Only some finding is required, not a particular one.
    EXPECT_FALSE(FindingsOf(course.Native()).empty());
  }
}

}  // namespace
}  // namespace kv
