/*
 * Tests the pop-up menu TSkPopMenu. It keeps its items both as Qt actions and in its own
 * FItemList, and each item carries a command, an optional key and a caption. The cases build menus
 * through AddMenuItem and InsertMenuItem, then edit them by index, command or key. After each step
 * they check that the list and the actions stay in the same order. A last case checks that popup
 * keeps the menu inside the window that holds it.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <utility>

#include "TestSupport.h"
#include "controls/skPopMenu.h"

namespace kv {

namespace {

// The items' commands in list order, after checking that the list and the
// menu's actions agree.
std::vector<std::string> Commands(const TSkPopMenu& menu) {
  // Comparing both as vectors catches a difference in count as well as in order between the Qt
  // action list and FItemList.
  const QList<QAction*> actions = menu.actions();
  EXPECT_EQ(std::vector<QAction*>(actions.begin(), actions.end()),
            std::vector<QAction*>(menu.FItemList.begin(), menu.FItemList.end()));
  std::vector<std::string> commands;
  for (const TSkItem* item : menu.FItemList) commands.push_back(item->FCommand);
  return commands;
}

}  // namespace

TEST(PopMenu, ItemCaptionsAreShortenedToTheCaptionLength) {
  struct TCase {
    int length;
    std::string caption;
    const char* shown;
  };
  // With length 12, a caption with a space before the limit is cut at that word and ends in "...".
  // An 11-character caption stays whole. A single long word is cut to 11 characters with no dots.
  // A length of 0 leaves any caption as it is.
  const TCase cases[] = {
      {12, "Short abcdefghijklmnop", "Short..."},
      {12, "Hello world", "Hello world"},
      {12, "abcdefghijklmnopqrst", "abcdefghijk"},
      {0, "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    // A fresh menu per case, so the FCaptionLength set for one case cannot affect the next.
    TSkPopMenu menu(nullptr);
    menu.FCaptionLength = c.length;
    EXPECT_EQ(menu.AddMenuItem(c.caption, "cmd", "")->text(), QString::fromLatin1(c.shown));
  }
}

TEST(PopMenu, AddMenuItemSetsCommandCaptionAndADisplayOnlyShortcut) {
  TSkPopMenu menu(nullptr);
  TSkItem* item = menu.AddMenuItem(test::W("Открыть"), "open_file", "Ctrl+O");
  EXPECT_EQ(item->FCommand, "open_file");
  EXPECT_EQ(item->text(), QString::fromUtf8("Открыть"));
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  // The form's hot-key table runs the key; the item only shows it.
  EXPECT_EQ(item->shortcutContext(), Qt::WidgetShortcut);
  // An empty shortcut string leaves the item with no key sequence at all.
  EXPECT_TRUE(menu.AddMenuItem("Plain", "plain", "")->shortcut().isEmpty());
  EXPECT_EQ(Commands(menu), (std::vector<std::string>{"open_file", "plain"}));
}

TEST(PopMenu, TriggeringAnItemReportsIt) {
  TSkPopMenu menu(nullptr);
  menu.AddMenuItem("First", "first", "");
  TSkItem* second = menu.AddMenuItem("Second", "second", "");
  std::vector<TSkItem*> chosen;
  QObject::connect(&menu, &TSkPopMenu::ItemChosen, [&](TSkItem* item) { chosen.push_back(item); });
  second->trigger();
  EXPECT_EQ(chosen, std::vector<TSkItem*>{second});
}

TEST(PopMenu, ListFollowsInsertsAndDeletes) {
  TSkPopMenu menu(nullptr);
  // An index past the end appends. So index 3 on an empty menu gives item 0, and index 99 later
  // puts "Z" last.
  TSkItem* first = menu.InsertMenuItem(3, "B", "", "b");
  EXPECT_EQ(menu.ItemAt(0), first);
  menu.InsertMenuItem(0, "A", "", "a");
  menu.InsertMenuItem(1, "Between", "F2", "ab");
  menu.InsertMenuItem(99, "Z", "", "z");
  EXPECT_EQ(Commands(menu), (std::vector<std::string>{"a", "ab", "b", "z"}));
  EXPECT_EQ(menu.ItemAt(1)->shortcut(), QKeySequence(Qt::Key_F2));

  // A QPointer turns null once its object is destroyed, which shows that DeleteItem and ClearMenu
  // destroy items and do not just drop them from the list.
  QPointer<TSkItem> deleted = menu.ItemAt(1);
  menu.DeleteItem(1);
  EXPECT_TRUE(deleted.isNull());
  // The out-of-range indexes -1 and ItemCount() are ignored by DeleteItem and give nullptr from
  // ItemAt.
  menu.DeleteItem(-1);
  menu.DeleteItem(menu.ItemCount());
  EXPECT_EQ(Commands(menu), (std::vector<std::string>{"a", "b", "z"}));
  EXPECT_EQ(menu.ItemAt(-1), nullptr);
  EXPECT_EQ(menu.ItemAt(menu.ItemCount()), nullptr);

  QPointer<TSkItem> cleared = menu.ItemAt(0);
  menu.ClearMenu();
  EXPECT_TRUE(cleared.isNull());
  EXPECT_EQ(menu.ItemCount(), 0);
  EXPECT_TRUE(Commands(menu).empty());
}

TEST(PopMenu, RemovesTheFirstItemMatchingCommandOrKeyIgnoringCase) {
  using TRemove = int (TSkPopMenu::*)(const std::string&);
  struct TCase {
    TRemove remove;
    std::string text;
    int index;
    std::vector<std::string> left;
  };
  const std::string open = test::W("Открыть");
  const std::pair<std::string, std::string> items[] = {{"print", ""}, {open, "fav1"}, {open, "fav2"}, {"save", "print"}};
  // Each case starts from the same four items and expects the removed item's index, or -1. Command
  // matching ignores case even for Cyrillic text. "PRINT" as a key matches only the fourth item's
  // key, not the first item's command "print". Of two equal commands, only the first goes.
  const TCase cases[] = {
      {&TSkPopMenu::RemoveByCommand, test::W("оТКРЫТЬ"), 1, {"print", open, "save"}},
      {&TSkPopMenu::RemoveByCommand, "missing", -1, {"print", open, open, "save"}},
      {&TSkPopMenu::RemoveByKey, "PRINT", 3, {"print", open, open}},
      {&TSkPopMenu::RemoveByKey, "fav2", 2, {"print", open, "save"}},
      {&TSkPopMenu::RemoveByKey, "missing", -1, {"print", open, open, "save"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TSkPopMenu menu(nullptr);
    for (const auto& [command, key] : items) menu.AddMenuItem("Item", command, "")->FKey = key;
    EXPECT_EQ((menu.*c.remove)(c.text), c.index);
    EXPECT_EQ(Commands(menu), c.left);
  }
}

TEST(PopMenu, RemovingFromAnEmptyMenuFindsNothing) {
  TSkPopMenu menu(nullptr);
  EXPECT_EQ(menu.RemoveByCommand(""), -1);
  EXPECT_EQ(menu.RemoveByKey(""), -1);
  EXPECT_EQ(menu.ItemCount(), 0);
  EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(PopMenu, OpensInsideTheWindowThatHoldsIt) {
  QWidget window;
  window.setGeometry(100, 80, 400, 300);
  window.show();
  TSkPopMenu menu(&window);
  for (const char* caption : {"About the course", "How to work with it", "Search", "Exit"})
    menu.AddMenuItem(caption, "nil", "");
  const QSize size = menu.sizeHint();
  const QRect inside(100, 80, 400, 300);
  struct TCase {
    QPoint at;      // where it was asked to open
    QPoint placed;  // where it opens
  };
  // Each expected point moves left or up just far enough for the menu's last pixel to meet the
  // window's, because QRect::right() and bottom() are inclusive. With the window spanning x 100 to
  // 499, a menu of width w opens at x = 500 - w.
  const TCase cases[] = {
      {{150, 120}, {150, 120}},                                 // fits: stays
      {{480, 120}, {inside.right() + 1 - size.width(), 120}},   // under a button at the right edge
      {{150, 360}, {150, inside.bottom() + 1 - size.height()}},  // near the bottom
      {{490, 370}, {inside.right() + 1 - size.width(), inside.bottom() + 1 - size.height()}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.at.x() * 1000 + c.at.y());
    menu.popup(c.at);
    EXPECT_EQ(menu.geometry().topLeft(), c.placed);
    EXPECT_TRUE(inside.contains(menu.geometry()));
    // Hidden again, so each case opens the menu from the same state.
    menu.hide();
  }
}

}  // namespace kv
