#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TutorCourse.h"
#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skTree.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "search/uSearch.h"
#include "util/Cp1251.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

// The main window as the search sees it: a page view and the topics; it
// records the pages it is asked to open.
class TFakeHost : public TSearchHost {
 public:
  TFakeHost() : View(new TSkHtml(nullptr)) { View->resize(400, 300); }
  ~TFakeHost() override { delete View; }

  TSkHtml* PageView() override { return View; }
  const TTopics& Topics() override { return List; }
  std::string TopicFolder() override { return "info/"; }
  bool Shows(TPageKind kind, const std::string& index) override {
    return ShownKind == static_cast<int>(kind) && ShownIndex == index;
  }
  bool ShowTopicPage(TPageKind kind, const std::string& index) override {
    Opened.push_back(std::string(kind == TPageKind::Info ? "info*" : "hpora*") + index);
    View->LoadPage("info/" + List.PageFile(std::stoi(index), kind));
    ShownKind = static_cast<int>(kind);
    ShownIndex = index;
    return true;
  }

  TSkHtml* View;
  TTopics List;
  std::vector<std::string> Opened;
  int ShownKind = -1;
  std::string ShownIndex;
};

class SearchWindowTest : public ::testing::Test {
 protected:
  // Topics: 0 theory "a" and summary "as", 1 theory only "b", 2 summary only "cs" (its page missing), 3 theory "d".
  void SetUp() override {
    course.Write("info/a.htm", test::W("<p>Вода течёт.</p><p>Горная\r\nвода, вода, вода.</p>"));
    course.Write("info/as.htm", test::W("<p>ВОДА в конспекте</p>"));
    course.Write("info/b.htm", test::W("<p>Водопад и <b>пресная</b> вода</p>" + test::Repeat("<p>вода</p>", 10)));
    course.Write("info/d.htm", test::W("<p>Камни, песок и водой омытые скалы.</p>"));
    std::string error;
    ASSERT_TRUE(host.List.Parse(test::W("<?xml version=\"1.0\" encoding=\"windows-1251\"?><root>"
                                        "<t><name>Тема А</name><html file=\"a.htm\"/><hpora_name>Конспект А</hpora_name>"
                                        "<hpora html=\"as.htm\"/></t>"
                                        "<t><name>Тема Б</name><html file=\"b.htm\"/></t>"
                                        "<t><hpora_name>Конспект В</hpora_name><hpora html=\"cs.htm\"/></t>"
                                        "<t><name>Тема Г</name><html file=\"d.htm\"/></t></root>"),
                                error))
        << error;
  }
  TfrmFind& Window(bool wordForms = false) {
    course.Write("struct_searching.txt", test::SearchWindowDescription(wordForms));
    window = std::make_unique<TfrmFind>(host);
    return *window;
  }
  void Search(const std::string& text, const char* scope = "rb_all") {
    window->Stract()->GetEditBox("ed_find")->setText(ToQString(test::W(text)));
    window->Stract()->GetRadioButton(scope)->setChecked(true);
    window->Stract()->RunCommandString("work_find");
  }
  // The result tree depth-first: caption, and the argument after "=" when there is one.
  std::vector<std::string> Results() {
    std::vector<std::string> out;
    TSkTree& tree = *window->Stract()->GetTree("tree_rez");
    for (int top = 0; top < tree.topLevelItemCount(); ++top) {
      QTreeWidgetItem* group = tree.topLevelItem(top);
      out.push_back(FromQString(group->text(0)));
      for (int child = 0; child < group->childCount(); ++child)
        out.push_back(" " + FromQString(group->child(child)->text(0)) + "=" +
                      TSkTree::RecordOf(group->child(child))->argument);
    }
    return out;
  }
  std::string Selection() { return host.View->SelectedText(); }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TFakeHost host;
  std::unique_ptr<TfrmFind> window;
};

TEST_F(SearchWindowTest, ACourseSearchListsEachMatchingPageOnceUnderItsGroup) {
  Window();
  // Typed with spaces and capitals; a page with many occurrences appears once;
  // the missing summary is said once and the search goes on past it.
  Search("  ВоДа ");
  EXPECT_EQ(Results(), (std::vector<std::string>{test::W("Теория"), test::W(" Тема А=info*0"), test::W(" Тема Б=info*1"), test::W("Конспект"),
                                                 test::W(" Конспект А=hpora*0")}));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("cs.htm"), std::string::npos) << messages.Messages[0];
  EXPECT_FALSE(window->Searching());
  EXPECT_EQ(window->Stract()->GetSpButton("but_find")->text(), QString::fromUtf8("Поиск"));
  EXPECT_TRUE(window->Stract()->GetRadioButton("rb_info")->isEnabled());
}

TEST_F(SearchWindowTest, MatchingIsASubstringWithinOneRunOfText) {
  Window();
  struct TCase {
    const char* text;
    const char* scope;
    std::vector<std::string> results;
  } cases[] = {
      // "вод" is in "Водопад", "вода" is not; the group without hits goes.
      {"водопад", "rb_all", {"Теория", " Тема Б=info*1"}},
      {"вод", "rb_hpora", {"Конспект", " Конспект А=hpora*0"}},
      // A line break inside a run reads as the space a browser shows.
      {"горная вода", "rb_info", {"Теория", " Тема А=info*0"}},
      {"горнаявода", "rb_info", {"Соответствий не найдено"}},
      // Split by a tag: not found.
      {"пресная вода", "rb_all", {"Соответствий не найдено"}},
      // Word forms are not asked for: "водой" is no "вода".
      {"водой", "rb_all", {"Теория", " Тема Г=info*3"}},
      {"воды", "rb_all", {"Соответствий не найдено"}},
  };
  for (const TCase& c : cases) {
    Search(c.text, c.scope);
    std::vector<std::string> expected;
    for (const std::string& line : c.results) expected.push_back(test::W(line));
    EXPECT_EQ(Results(), expected) << c.text;
  }
}

TEST_F(SearchWindowTest, WordFormsFindTheFormsOfTheWordTyped) {
  Window(true);
  Search("вода", "rb_info");
  EXPECT_EQ(Results(), (std::vector<std::string>{test::W("Теория"), test::W(" Тема А=info*0"), test::W(" Тема Б=info*1"),
                                                 test::W(" Тема Г=info*3")}));
  // The current page too: "водой" is selected as an occurrence of "вода".
  host.View->LoadPage("info/d.htm");
  Search("вода", "rb_curent");
  EXPECT_EQ(Selection(), test::W("водой"));
}

TEST_F(SearchWindowTest, StopKeepsTheHitsFoundSoFar) {
  Window();
  // The missing summary of topic 2 is said; "Стоп" is pressed right then and
  // comes through before topic 3 is searched.
  SetMessageSink([this](const std::string&) {
    QTimer::singleShot(0, [this] { window->Stract()->RunCommandString("work_find"); });
  });
  window->Stract()->GetEditBox("ed_find")->setText(ToQString(test::W("вод")));
  window->Stract()->RunCommandString("work_find");
  EXPECT_EQ(Results(), (std::vector<std::string>{test::W("Теория"), test::W(" Тема А=info*0"), test::W(" Тема Б=info*1"), test::W("Конспект"),
                                                 test::W(" Конспект А=hpora*0")}));
  EXPECT_FALSE(window->Searching());
}

TEST_F(SearchWindowTest, TheCurrentPageStepsThroughItsOccurrencesAndWraps) {
  Window();
  host.View->LoadPage("info/a.htm");
  const std::string text = host.View->PlainText();
  std::vector<int> starts;
  for (int press = 0; press < 5; ++press) {
    Search("ВОДА", "rb_curent");
    starts.push_back(host.View->SelectionStart());
    EXPECT_EQ(LowerCase(Selection()), test::W("вода"));
  }
  const std::size_t first = LowerCase(text).find(test::W("вода"));
  EXPECT_EQ(starts[0], static_cast<int>(first));
  EXPECT_LT(starts[0], starts[1]);
  EXPECT_LT(starts[2], starts[3]);
  EXPECT_EQ(starts[4], starts[0]);  // four occurrences, then the first again
  EXPECT_TRUE(Results().empty());
  Search("лава", "rb_curent");
  EXPECT_EQ(host.View->SelectionStart(), starts[4]);  // the selection stays
  EXPECT_EQ(Results(), std::vector<std::string>{test::W("Соответствий не найдено")});
}

TEST_F(SearchWindowTest, OpeningAResultShowsItsPageOnceAndThenMovesOn) {
  Window();
  Search("вода");
  window->Stract()->RunCommandString("show*info*0");
  EXPECT_EQ(host.Opened, std::vector<std::string>{"info*0"});
  EXPECT_EQ(host.View->CurrentFile().substr(host.View->CurrentFile().size() - 5), "a.htm");
  const int first = host.View->SelectionStart();
  EXPECT_GE(first, 0);
  // The page on display is not loaded again: the next occurrence is selected.
  window->Stract()->RunCommandString("show*info*0");
  EXPECT_EQ(host.Opened.size(), 1u);
  EXPECT_GT(host.View->SelectionStart(), first);
  // The no-match entry and a group open nothing.
  window->Stract()->RunCommandString("show");
  EXPECT_EQ(host.Opened.size(), 1u);
}

TEST_F(SearchWindowTest, EmptyTextSearchesNothingAndUnknownCommandsAreNamed) {
  Window();
  Search("   ");
  EXPECT_TRUE(Results().empty());
  EXPECT_FALSE(window->Searching());
  window->Stract()->RunCommandString("no_such_thing*1");
  EXPECT_EQ(messages.Messages, std::vector<std::string>{"no_such_thing"});
}

}  // namespace
}  // namespace kv
