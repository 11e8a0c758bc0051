// The print button of the tutor screen: the summary sheets of a topic in a
// hidden view handed to the preview with the print menu, the page on display
// without it, nothing on the lists.
#include <gtest/gtest.h>

#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "TutorCourse.h"
#include "app/uMain.h"
#include "interpreter/skUseStract.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "tutor/Textbook.h"
#include "tutor/TutorScreen.h"
#include "viewers/PrintHooks.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

using test::W;

// Topics: 0 a summary printed from three pages; 1 a summary without print
// data; 2 a summary whose page count is no number; 3 theory only.
constexpr const char* kTopics =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
    "<topic><name>Вода</name><html file=\"t0.htm\"/><hpora_name>Вода кратко</hpora_name>"
    "<hpora html=\"s0.htm\" file=\"pics\\s0.jpg\" count=\"3\"/></topic>\r\n"
    "<topic><hpora_name>Воздух кратко</hpora_name><hpora html=\"s1.htm\"/></topic>\r\n"
    "<topic><hpora_name>Земля кратко</hpora_name><hpora html=\"s2.htm\" file=\"s2.jpg\" count=\"три\"/></topic>\r\n"
    "<topic><name>Огонь</name><html file=\"t3.htm\"/></topic>\r\n"
    "</root>\r\n";

// What the preview was handed.
struct TPreviewCall {
  QWidget* Owner = nullptr;
  QPointer<THtmlEx> View;
  bool IsTutorView = false;
  bool Hidden = false;
  QWidget* Parent = nullptr;
  QString Page;
  bool PrintMenu = false;
};

class TutorPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    course.Write("struct_main.txt", "[main]\r\ntype=form\r\n");
    course.Write("struct_other.txt", "[other]\r\ntype=form\r\n");
    course.Write("struct_show.txt", test::TutorShowDescription());
    course.Write("struct_searching.txt", test::SearchWindowDescription());
    course.Write("options.txt", "dir_info=info\\\r\ndir_journal=Journal\r\nbefore_test=test\\before.htm\r\n");
    course.Write("info/topic.xml", W(kTopics));
    for (const char* name : {"header", "item", "footer"}) course.Write(std::string("info/") + name + ".html", "<p>");
    for (const char* page : {"t0", "t3", "s0", "s1", "s2"})
      course.Write(std::string("info/") + page + ".htm", std::string("<html><body>") + page + "</body></html>");
    course.Write("content/print_hpora_heder.html", "<html><body>");
    course.Write("content/print_hpora_per.html", "<table><tr><td><x1></td><td><x2></td></tr></table>");
    course.Write("content/print_hpora_zad.html", "<table><tr><td><x2></td><td><x1></td></tr></table>");
    course.Write("content/print_hpora_footer.html", "</body></html>");
    SetPrintHandlers(
        [this](QWidget* owner, THtmlEx& view, bool printMenu) {
          calls.push_back({owner, &view, window && &view == window->Screen().Html(), view.isHidden(),
                           view.parentWidget(), view.PageText(), printMenu});
        },
        nullptr);
  }
  void TearDown() override { SetPrintHandlers(nullptr, nullptr); }

  void Run(const std::string& command) {
    TSkStract::Guarded([&] { window->StractShow()->RunCommandString(command); });
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  std::unique_ptr<TfrmMain> window;
  std::vector<TPreviewCall> calls;
};

std::string Picture(const std::string& file) { return "<img height=\"206\" width=\"305\" src=\"" + file + "\">"; }

TEST_F(TutorPrintTest, ASummaryPrintsAsFrontAndBackSheetsWithThePrintMenu) {
  window = std::make_unique<TfrmMain>();
  Run("hpora*0");
  Run("print");
  ASSERT_EQ(calls.size(), 1u);
  const TPreviewCall& call = calls.front();
  EXPECT_EQ(call.Owner, window.get());
  EXPECT_TRUE(call.PrintMenu);
  EXPECT_FALSE(call.IsTutorView);
  EXPECT_TRUE(call.Hidden);
  EXPECT_EQ(call.Parent, window.get());
  EXPECT_TRUE(call.View.isNull());  // released once the preview is closed
  // Each template comes with its line end; the document puts one after each template.
  const std::string empty = Picture("nil.jpg");
  const std::string expected =
      "<html><body>\r\n\r\n"
      "<table><tr><td>" + Picture("info\\pics\\s0#1.jpg") + "</td><td>" + Picture("info\\pics\\s0#3.jpg") +
      "</td></tr></table>\r\n\r\n</body></html>\r\n\r\n"
      "<html><body>\r\n\r\n"
      "<table><tr><td>" + empty + "</td><td>" + Picture("info\\pics\\s0#2.jpg") +
      "</td></tr></table>\r\n\r\n</body></html>\r\n\r\n";
  EXPECT_EQ(call.Page, ToQString(expected));
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TutorPrintTest, EachScreenPrintsWhatItShows) {
  window = std::make_unique<TfrmMain>();
  struct TCase {
    const char* Command;
    int Calls;          // previews opened by "print"
    bool TutorView;     // the page on display, without the print menu
    std::size_t Errors;
  };
  const TCase cases[] = {
      {"go_info", 0, false, 0},
      {"go_hpora", 0, false, 0},
      {"info*0", 1, true, 0},
      {"test_go", 1, true, 0},
      {"go_diary", 1, true, 0},
      {"hpora*1", 0, false, 1},  // a summary without print data: no page count
      {"hpora*3", 0, false, 0},  // a topic without a summary: nothing
      {"hpora*9", 0, false, 0},  // no such topic: nothing
      {"hpora*2", 0, false, 1},  // a page count that is no number: the conversion error
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    Run(c.Command);
    calls.clear();
    messages.Messages.clear();
    Run("print");
    ASSERT_EQ(static_cast<int>(calls.size()), c.Calls);
    if (c.Calls) {
      EXPECT_EQ(calls.front().IsTutorView, c.TutorView);
      EXPECT_FALSE(calls.front().PrintMenu);
      EXPECT_EQ(calls.front().Owner, window.get());
    }
    ASSERT_EQ(messages.Messages.size(), c.Errors);
  }
  EXPECT_EQ(messages.Messages.front(),
            "Число страниц конспекта для печати (count в topic.xml): \"три\" — не целое число");
  Run("hpora*1");
  messages.Messages.clear();
  Run("print");
  EXPECT_EQ(messages.Messages.front(), "Число страниц конспекта для печати (count в topic.xml): \"\" — не целое число");
}

// Every summary of the demo course prints from pictures the course carries.
TEST(DemoSummaryPrint, EverySummaryPrintsFromItsPictures) {
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  SetProgramFolder(KV_DEMO_COURSE);
  ClosePack();
  test::TMessageCapture messages;
  QStringList pages;
  SetPrintHandlers([&](QWidget*, THtmlEx& view, bool) { pages.push_back(view.PageText()); }, nullptr);
  {
    TfrmMain window;
    const TTopics& topics = window.Textbook().LoadTopics();
    int summaries = 0;
    for (int i = 0; i < topics.Count(); ++i) {
      if (!topics.InSequence(i, TPageKind::Hpora)) continue;
      ++summaries;
      SCOPED_TRACE(i);
      TSkStract::Guarded([&] { window.StractShow()->RunCommandString("hpora*" + std::to_string(i)); });
      TSkStract::Guarded([&] { window.StractShow()->RunCommandString("print"); });
      ASSERT_EQ(pages.size(), summaries);
      const QString& page = pages.back();
      EXPECT_FALSE(page.contains("<x"));
      // As many pictures as the topic has pages, each in the pack, the slots left with the empty picture.
      const QRegularExpression source("src=\"([^\"]+)\"");
      int pictures = 0;
      for (const QRegularExpressionMatch& match : source.globalMatch(page)) {
        const std::string name = FromQString(match.captured(1));
        EXPECT_TRUE(PackFileExists(ProgramFolder() + name)) << name;
        if (name != "nil.jpg") ++pictures;
      }
      EXPECT_EQ(std::to_string(pictures), topics.All()[static_cast<std::size_t>(i)].HporaPrintCount);
    }
    EXPECT_GT(summaries, 0);
  }
  EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front();
  SetPrintHandlers(nullptr, nullptr);
  ClosePack();
  qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace kv
