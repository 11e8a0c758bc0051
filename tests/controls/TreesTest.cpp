/*
 * Integration tests for the tree controls. Each case writes a description and item files into a
 * temporary course and builds a form from them through TSkStract. It then drives the resulting
 * TSkTree and TSkTreeEx widgets with keys, mouse events and interpreter commands such as tree_next
 * or treeex_check_all. Commands the controls issue are captured through OnAppCommand instead of
 * being run, and shown messages are collected. The checks then read selection, expansion, history,
 * favourites, check marks and the command strings that came out.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/skButtons.h"
#include "controls/skPopMenu.h"
#include "controls/skTree.h"
#include "controls/skTreeEx.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

// A description built on a form; the commands the interpreter does not know are collected.
class TreesTest : public ::testing::Test {
 protected:
  // Each call replaces the previous TSkStract on the same form and course. OnAppCommand is set
  // only after Build, so anything issued while building is not recorded.
  TSkStract& Build(const std::string& text) {
    course.Write("d.txt", test::W(text));
    stract = std::make_unique<TSkStract>(&form, "d.txt");
    stract->Build();
    stract->OnAppCommand = [this](RHelpAction& action) { ran.push_back(action.Text); };
    return *stract;
  }
  TSkTree& Tree(const std::string& name = "tree") { return *stract->GetTree(name); }
  TSkTreeEx& TreeEx(const std::string& name = "box") { return *stract->GetTreeEx(name); }
  // Returns the current item's first-column text, or an empty string when no item is current.
  std::string Selected(const QTreeWidget& tree) {
    return tree.currentItem() ? FromQString(tree.currentItem()->text(0)) : "";
  }
  static void DoubleClick(QTreeWidget& tree) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &event);
  }
  // Sends the release as well as the press, because the tree reacts to a key being released.
  static void Press(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  std::unique_ptr<TSkStract> stract;
  // Text of each command passed to OnAppCommand, in order.
  std::vector<std::string> ran;
};

TEST_F(TreesTest, ChoosingAnItemRunsTheActionWithItsArgument) {
  course.Write("items.txt", "Chapter\r\n\tPage;content\\a.htm\r\n");
  struct TCase {
    const char* Action;
    int Item;  // absolute index
    std::vector<std::string> Expected;
  };
  // The action's "insert" part is replaced by the item's argument; without one, "*argument" is
  // appended. "show*" gives the same as "show", so the '*' is not doubled. Item 0, "Chapter", has
  // no argument.
  const TCase cases[] = {
      {"show*insert*main", 1, {"show*content\\a.htm*main"}},
      {"show", 1, {"show*content\\a.htm"}},
      {"show*", 1, {"show*content\\a.htm"}},
      {"show*insert", 0, {}},  // an item without an argument runs nothing
  };
  for (const TCase& c : cases) {
    Build(std::string("[f]\ntype=form\n[tree]\ntype=tree\nload=items.txt\naction=") + c.Action + "\n");
    // ItemAtAbsoluteIndex counts depth-first, so index 1 is "Page" under "Chapter".
    Tree().setCurrentItem(ItemAtAbsoluteIndex(Tree(), c.Item));
    ran.clear();
    Press(Tree(), Qt::Key_Shift);  // any key released fires the tree
    EXPECT_EQ(ran, c.Expected) << c.Action;
  }
}

TEST_F(TreesTest, BadItemFilesLoadAsFarAsTheyMakeSense) {
  std::string deep;
  // Line i starts with i tabs, 150 lines in all.
  for (int i = 0; i < 150; ++i) deep += std::string(static_cast<std::size_t>(i), '\t') + "x\n";
  struct TCase {
    const char* Name;
    std::string Text;
    int Count;            // entries, depth-first
    const char* Message;  // part of the one message shown, or none
  };
  // Each file loads whatever entries parse, with at most one message. A missing file loads nothing
  // and names the file, while a 10,000-character caption or ragged indentation loads without
  // complaint.
  const TCase cases[] = {
      {"a caption of 10,000 characters", std::string(10000, 'a') + ";p\n", 1, nullptr},
      {"jumps, mixed indents and empty lines", "A\n\n\t\t\tB\n \tC\n\r\n\t D;d\n", 4, nullptr},
      {"nesting beyond any contents", deep, 150, "100"},
      {"a file that is not there", "", 0, "none.txt"},
  };
  for (const TCase& c : cases) {
    // An empty Text means no file is written, so the description points at a none.txt that does
    // not exist.
    const std::string file = c.Text.empty() ? "none.txt" : "items.txt";
    if (!c.Text.empty()) course.Write(file, c.Text);
    Build("[f]\ntype=form\n[tree]\ntype=tree\nload=" + file + "\n");
    int count = 0;
    while (ItemAtAbsoluteIndex(Tree(), count)) ++count;
    EXPECT_EQ(count, c.Count) << c.Name;
    EXPECT_EQ(messages.Messages.size(), c.Message ? 1u : 0u) << c.Name;
    if (c.Message && !messages.Messages.empty())
      EXPECT_NE(messages.Messages[0].find(c.Message), std::string::npos) << c.Name << ": " << messages.Messages[0];
    messages.Messages.clear();
  }
  // Duplicate arguments: the earliest entry is the one found.
  course.Write("items.txt", "A;same\nB;SAME\n");
  Build("[f]\ntype=form\n[tree]\ntype=tree\nload=items.txt\n");
  // tree_go finds an item by its argument ignoring Latin case. Both "same" and "SAME" match
  // "Same", and the first, A, wins.
  stract->RunCommandString("tree_go*tree*Same");
  EXPECT_EQ(Selected(Tree()), "A");
}

TEST_F(TreesTest, PicturesAreLoadedOncePerName) {
  // The picture names differ only in Latin case and a trailing blank, and B still gets the icon,
  // so Leaf.BMP and "leaf.bmp " resolve to one image. Only leaf.bmp is written to disk, so C and D
  // get no icon.
  course.Write("items.txt", "A;a;Leaf.BMP\nB;b;leaf.bmp \nC;c;gone.bmp\nD;d;GONE.bmp\n");
  QImage leaf(4, 4, QImage::Format_RGB32);
  leaf.fill(Qt::green);
  leaf.save(QString::fromStdString(course.Native() + "leaf.bmp"), "BMP");
  Build("[f]\ntype=form\n[tree]\ntype=tree\nload=items.txt\n");
  // ImageIndexOf matches the name regardless of case, and the one loaded picture sits at index 0.
  EXPECT_EQ(Tree().ImageIndexOf("LEAF.bmp"), 0);
  EXPECT_FALSE(Tree().topLevelItem(1)->icon(0).isNull());
  EXPECT_TRUE(Tree().topLevelItem(2)->icon(0).isNull());
  ASSERT_EQ(messages.Messages.size(), 1u);  // the missing picture is reported once
  EXPECT_NE(messages.Messages[0].find("gone.bmp"), std::string::npos);
}

TEST_F(TreesTest, HistoryKeepsTheLastTwentySelectionsAndStepsThroughThemUnrecorded) {
  std::string items;
  for (int i = 0; i < 25; ++i) items += "T" + std::to_string(i) + ";p" + std::to_string(i) + "\n";
  course.Write("items.txt", items);
  Build("[f]\ntype=form\n[tree]\ntype=tree\nload=items.txt\naction=show\n");
  TSkTree& tree = Tree();
  // Twenty-five selections leave the twenty newest, newest first: FHistoryCaptions runs from T24
  // at index 0 down to T5 at index 19.
  for (int i = 0; i < 25; ++i) tree.setCurrentItem(tree.topLevelItem(i));
  ASSERT_EQ(tree.HistoryCount(), 20);
  EXPECT_EQ(tree.FHistoryCaptions.front(), "T24");
  EXPECT_EQ(tree.FHistoryCaptions.back(), "T5");

  struct TStep {
    const char* Command;
    const char* Selected;
    int Position;
    std::vector<std::string> Ran;
  };
  // FHistoryPos is the index of the entry shown, 0 being the newest. tree_back steps to older
  // entries (+1), tree_forward to newer ones (-1), and tree_go_history jumps to an index. Each
  // step reruns the action for the entry reached but records nothing, so the count stays 20 and
  // T24 stays first. A step past either end, or to index 20, does nothing and runs nothing.
  const TStep steps[] = {
      {"tree_back*tree", "T23", 1, {"show*p23"}},
      {"tree_forward*tree", "T24", 0, {"show*p24"}},
      {"tree_forward*tree", "T24", 0, {}},  // at the newest entry
      {"tree_go_history*tree*19", "T5", 19, {"show*p5"}},
      {"tree_back*tree", "T5", 19, {}},  // at the oldest entry
      {"tree_go_history*tree*20", "T5", 19, {}},
  };
  for (const TStep& step : steps) {
    ran.clear();
    stract->RunCommandString(step.Command);
    EXPECT_EQ(Selected(tree), step.Selected) << step.Command;
    EXPECT_EQ(tree.FHistoryPos, step.Position) << step.Command;
    EXPECT_EQ(ran, step.Ran) << step.Command;
    EXPECT_EQ(tree.HistoryCount(), 20) << step.Command;
    EXPECT_EQ(tree.FHistoryCaptions.front(), "T24") << step.Command;
  }
  // A new selection is recorded as the newest and the position goes back to it.
  stract->RunCommandString("tree_go*tree*P7");
  // P7 matched the argument p7 despite the case difference.
  EXPECT_EQ(Selected(tree), "T7");
  EXPECT_EQ(tree.FHistoryCaptions.front(), "T7");
  EXPECT_EQ(tree.FHistoryPos, 0);
  EXPECT_TRUE(ran.empty());  // tree_go does not fire
}

TEST_F(TreesTest, NextAndPreviousFollowTheVisibleItemsAndDriveTheirButtons) {
  course.Write("items.txt", "A;a\n\tA1;a1\n\tA2;a2\nB;b\n");
  // One button names the tree, the tree names the other: both bind.
  Build("[f]\ntype=form\n[next]\ntype=sp_button\n"
        "[tree]\ntype=tree\nload=items.txt\naction=show\nbut_next=next\n"
        "[prev]\ntype=sp_button\nbut_prev_tree=tree\n");
  TSkTree& tree = Tree();
  auto* next = stract->GetSpButton("next");
  auto* prev = stract->GetSpButton("prev");
  tree.setCurrentItem(tree.topLevelItem(0));
  // Next walks visible items only. With A closed, A1 and A2 are passed over, and landing on B, the
  // last visible item, disables next and enables prev.
  stract->RunCommandString("tree_next*tree");
  EXPECT_EQ(Selected(tree), "B");  // over the closed branch
  EXPECT_EQ(ran, (std::vector<std::string>{"show*b"}));
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(prev->isEnabled());
  stract->RunCommandString("tree_next*tree");
  EXPECT_EQ(ran.size(), 1u);  // nothing after the last

  // Opening A adds visible items before B, but B is still last, so next stays disabled.
  tree.topLevelItem(0)->setExpanded(true);
  EXPECT_FALSE(next->isEnabled());
  // "//" separates commands run in order. Two tree_prev steps from B reach A2 and then A1, and
  // each runs the action.
  stract->RunCommandString("tree_prev*tree//tree_prev*tree");
  EXPECT_EQ(Selected(tree), "A1");
  EXPECT_TRUE(next->isEnabled() && prev->isEnabled());
  stract->RunCommandString("tree_prev*tree//tree_prev*tree");
  EXPECT_EQ(Selected(tree), "A");
  EXPECT_FALSE(prev->isEnabled());
  EXPECT_EQ(ran, (std::vector<std::string>{"show*b", "show*a2", "show*a1", "show*a"}));
}

TEST_F(TreesTest, AnOpenBlockShowsEverythingOpenAndADoubleClickStillToggles) {
  course.Write("items.txt", "A\n\tA1\n\t\tA11\nB\n\tB1\n");
  // With open_block=1 every branch loads expanded and the root decorations are hidden. A double
  // click still toggles the current item alone.
  Build("[f]\ntype=form\n[tree]\ntype=tree\nopen_block=1\nload=items.txt\n");
  TSkTree& tree = Tree();
  for (QTreeWidgetItem* item : {tree.topLevelItem(0), tree.topLevelItem(0)->child(0), tree.topLevelItem(1)})
    EXPECT_TRUE(item->isExpanded());
  EXPECT_FALSE(tree.rootIsDecorated());
  tree.setCurrentItem(tree.topLevelItem(0));
  DoubleClick(tree);
  EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());
  EXPECT_TRUE(tree.topLevelItem(0)->child(0)->isExpanded());  // one level only
  DoubleClick(tree);
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
}

TEST_F(TreesTest, HistoryMenusListATreesHistoryAndGoWithItsItems) {
  course.Write("items.txt", "A;a\nB;b\nC;c\nD;d\n");
  // Three menus are bound to one tree's history. history_back lists entries older than the current
  // one, history_prev the newer ones, and history_full all of them with the current one checked.
  // Each item runs tree_go_history with the entry's index.
  Build("[f]\ntype=form\n[tree]\ntype=tree\nload=items.txt\naction=show\n"
        "[back]\ntype=pop_menu\nhistory_back=tree\nglob_action=nil\n"
        "[forward]\ntype=pop_menu\nhistory_prev=tree\nglob_action=nil\n"
        "[full]\ntype=pop_menu\nhistory_full=tree\nglob_action=nil\n");
  TSkTree& tree = Tree();
  for (int i = 0; i < 4; ++i) tree.setCurrentItem(tree.topLevelItem(i));
  // Selecting A to D gives the history D, C, B, A at indices 0 to 3. Two steps back put
  // FHistoryPos on 2, which is B.
  stract->RunCommandString("tree_back*tree//tree_back*tree");  // on B, two newer entries
  // Refills the named menu from the tree and writes each item as caption, "+" when checked, "="
  // and its command.
  const auto shown = [&](const char* name) {
    auto* menu = stract->GetPopMenu(name);
    stract->FillHistoryMenu(menu);
    std::vector<std::string> out;
    for (TSkItem* item : menu->FItemList)
      out.push_back(FromQString(item->text()) + (item->isChecked() ? "+" : "") + "=" + item->FCommand);
    return out;
  };
  EXPECT_EQ(shown("back"), (std::vector<std::string>{"A=tree_go_history*tree*3"}));
  EXPECT_EQ(shown("forward"), (std::vector<std::string>{"D=tree_go_history*tree*0", "C=tree_go_history*tree*1"}));
  EXPECT_EQ(shown("full"),
            (std::vector<std::string>{"D=tree_go_history*tree*0", "C=tree_go_history*tree*1",
                                      "B+=tree_go_history*tree*2", "A=tree_go_history*tree*3"}));
  // Emitting ItemChosen stands in for a click. The forward menu's first item goes to index 0,
  // which is D.
  emit stract->GetPopMenu("forward")->ItemChosen(stract->GetPopMenu("forward")->ItemAt(0));
  EXPECT_EQ(Selected(tree), "D");

  // Reloading the items takes the history and the menus' entries with it.
  course.Write("other.txt", "X;x\n");
  tree.LoadItems("other.txt");
  EXPECT_EQ(tree.HistoryCount(), 0);
  for (const char* name : {"back", "forward", "full"}) EXPECT_EQ(stract->GetPopMenu(name)->ItemCount(), 0) << name;
  // With the history empty, these commands find no entry and the reloaded tree has no current
  // item.
  stract->RunCommandString("tree_back*tree//tree_go_history*tree*2");
  EXPECT_EQ(Selected(tree), "");
  EXPECT_TRUE(shown("full").empty());
}

TEST_F(TreesTest, TreeFavouritesNameTheItemByItsDepthFirstIndex) {
  course.Write("items.txt", "A\n\tA1;a1\nB;b\n");
  // B is third depth-first (A, A1, B), so the tree, whose action is page, stores it as B=page*2.
  // The tree_ex box, which has no action, stores A1 with its argument a1.
  Build("[f]\ntype=form\n[tree]\ntype=tree\nload=items.txt\naction=page\n"
        "[fav]\ntype=pop_menu\nfavorite=1\nglob_action=nil\n"
        "[box]\ntype=tree_ex\nload=items.txt\n");
  stract->RunCommandString("tree_add_favorite*tree");  // nothing selected: nothing added
  EXPECT_FALSE(stract->FFavorites.has_value());
  Tree().setCurrentItem(Tree().topLevelItem(1));
  TreeEx().setCurrentItem(TreeEx().topLevelItem(0)->child(0));
  stract->RunCommandString("tree_add_favorite*tree//treeex_add_favorite*box");
  EXPECT_EQ(*stract->FFavorites, (std::vector<std::string>{"A1=a1", "B=page*2"}));
  // Removes only the favourite of the tree's current item, B.
  stract->RunCommandString("tree_del_favorite*tree");
  EXPECT_EQ(*stract->FFavorites, (std::vector<std::string>{"A1=a1"}));
}

TEST_F(TreesTest, CheckBoxesGoToItemsWithAnArgumentWhenSwitchedOnBeforeLoading) {
  course.Write("items.txt", "Group\n\tOne;1\n\tTwo;2\nThree;3\n");
  Build("[f]\ntype=form\n[box]\ntype=tree_ex\ncheck=1\nload=items.txt\naction=mark\n"
        "[late]\ntype=tree_ex\nload=items.txt\ncheck=1\n[off]\ntype=tree_ex\nload=items.txt\n");
  // check=1 given before load puts boxes on items with an argument only, so Group has none. "late"
  // sets check after load and, like "off", gets no boxes.
  TSkTreeEx& box = TreeEx();
  // Each item depth-first as '-' for no box, 'o' for unchecked, 'x' for checked.
  const auto checks = [](const QTreeWidget& tree) {
    std::string out;
    for (int i = 0; QTreeWidgetItem* item = ItemAtAbsoluteIndex(tree, i); ++i)
      out += !TSkTreeEx::HasCheckBox(item) ? '-' : TSkTreeEx::IsChecked(item) ? 'x' : 'o';
    return out;
  };
  EXPECT_EQ(checks(box), "-ooo");
  EXPECT_EQ(checks(TreeEx("late")), "----");
  EXPECT_EQ(checks(TreeEx("off")), "----");
  stract->RunCommandString("treeex_check_all*box");  // closed branches included
  EXPECT_FALSE(box.topLevelItem(0)->isExpanded());
  EXPECT_EQ(checks(box), "-xxx");
  stract->RunCommandString("treeex_un_check_all*box");
  EXPECT_EQ(checks(box), "-ooo");

  // Space and then a double click each toggle the current item's box, Three here, and neither runs
  // the action.
  box.setCurrentItem(box.topLevelItem(1));
  ran.clear();
  Press(box, Qt::Key_Space);
  EXPECT_EQ(checks(box), "-oox");
  DoubleClick(box);
  EXPECT_EQ(checks(box), "-ooo");
  EXPECT_TRUE(ran.empty());  // checking runs nothing
  box.setCurrentItem(box.topLevelItem(0));  // no argument: nothing runs
  EXPECT_TRUE(ran.empty());
  box.setCurrentItem(box.topLevelItem(1));
  EXPECT_EQ(ran, (std::vector<std::string>{"mark*3"}));
}

TEST_F(TreesTest, TheCheckBoxTreesTopLevelOpensOneBranchAtATime) {
  course.Write("items.txt", "A;a\n\tA1;a1\n\t\tA11;a11\nB;b\n\tB1;b1\n");
  Build("[f]\ntype=form\n[box]\ntype=tree_ex\nload=items.txt\naction=mark\n");
  // In a tree_ex the top level keeps at most one branch open. treeex_go opens the path to the item
  // it selects and runs the action with its argument.
  TSkTreeEx& box = TreeEx();
  QTreeWidgetItem* a = box.topLevelItem(0);
  QTreeWidgetItem* b = box.topLevelItem(1);
  EXPECT_FALSE(a->isExpanded() || b->isExpanded());  // loaded closed
  stract->RunCommandString("treeex_go*box*A11");
  EXPECT_TRUE(a->isExpanded() && a->child(0)->isExpanded());
  EXPECT_EQ(ran, (std::vector<std::string>{"mark*a11"}));
  b->setExpanded(true);
  EXPECT_FALSE(a->isExpanded() || a->child(0)->isExpanded());

  // Next and previous move the focus without opening the item they land on.
  box.setCurrentItem(a);  // the focus opens A, which closes B
  EXPECT_FALSE(b->isExpanded());
  a->setExpanded(false);
  ran.clear();
  // From a closed A the step skips A's children and lands on B without opening it. At B, the last
  // visible item, treeex_next stays put and runs nothing, so only two actions are recorded.
  stract->RunCommandString("treeex_next*box");
  EXPECT_EQ(Selected(box), "B");
  EXPECT_FALSE(b->isExpanded());
  stract->RunCommandString("treeex_next*box");
  EXPECT_EQ(Selected(box), "B");  // the last visible item
  stract->RunCommandString("treeex_prev*box");
  EXPECT_EQ(Selected(box), "A");
  EXPECT_FALSE(a->isExpanded());
  EXPECT_EQ(ran, (std::vector<std::string>{"mark*b", "mark*a"}));
}

TEST_F(TreesTest, AViewKeepsItsLinkedTreeOnThePageItShows) {
  for (const char* page : {"content/a.htm", "content/b.htm", "content/c.htm"}) course.Write(page, "<html><body>x</body></html>");
  course.Write("items.txt", "A;content\\a.htm\nB;Content\\B.htm\n");
  struct TCase {
    const char* Link;
    const char* Tree;
  };
  // For both link kinds, loading a page into the view selects the item whose argument names that
  // page, matching "Content\B.htm" ignoring Latin case. A page the tree lacks leaves no item
  // current.
  for (const TCase& c : {TCase{"link_tree", "tree"}, TCase{"link_tree_ex", "tree_ex"}}) {
    Build(std::string("[f]\ntype=form\n[t]\ntype=") + c.Tree + "\nload=items.txt\naction=show\n[html]\ntype=html\n" +
          c.Link + "=t\n");
    auto* tree = qobject_cast<QTreeWidget*>(stract->GetControl("t"));
    auto* html = stract->GetHtml("html");
    stract->RunCommandString("html_load*html*content\\b.htm");
    EXPECT_EQ(Selected(*tree), "B") << c.Tree;
    html->FollowLink("a.htm#part");  // written against the page's folder
    // The "#part" fragment does not stop the match with content\a.htm.
    EXPECT_EQ(Selected(*tree), "A") << c.Tree;
    stract->RunCommandString("html_load*html*content\\c.htm");  // a page the tree lacks
    EXPECT_EQ(Selected(*tree), "") << c.Tree;
    EXPECT_TRUE(ran.empty()) << c.Tree;  // keeping in step runs no action
  }
}

// A tree of the textbook's topics names its entries by topic number: a
// topic's page selects the entry of its number; a tree of pages, the page's.
TEST_F(TreesTest, ATopicsPageSelectsItsEntryByPageOrByNumber) {
  for (const char* page : {"content/a.htm", "content/b.htm"}) course.Write(page, "<html><body>x</body></html>");
  course.Write("topics.txt", "Course\n\tA;1\n\tB;2\n");
  course.Write("pages.txt", "A;content\\a.htm\nB;content\\b.htm\n");
  struct TCase {
    const char* Items;
    const char* Page;
    int Topic;
    const char* Selected;
  };
  // Topic number 2 is passed in both cases, but only the tree of topics selects by it.
  for (const TCase& c : {TCase{"topics.txt", "content\\b.htm", 2, "B"}, TCase{"pages.txt", "content\\a.htm", 2, "A"}}) {
    Build(std::string("[f]\ntype=form\n[t]\ntype=tree\nload=") + c.Items +
          "\naction=show\n[html]\ntype=html\nlink_tree=t\n");
    stract->GetHtml("html")->SyncLinkedTopic(c.Page, c.Topic);
    EXPECT_EQ(Selected(*qobject_cast<QTreeWidget*>(stract->GetControl("t"))), c.Selected) << c.Items;
  }
  EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace kv
