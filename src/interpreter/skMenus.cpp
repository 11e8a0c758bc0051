// Pop-up menus built from their description sections.
#include <QStackedWidget>
#include <algorithm>

#include "form/skForm.h"
#include "controls/skPopMenu.h"
#include "controls/skTree.h"
#include "viewers/skHTML.h"
#include "platform/TextCodec.h"
#include "skUseStract.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {

void TSkStract::BuildMenu(TSkPopMenu* menu, const std::string& section) {
  const std::vector<std::string> keys = FIni.KeyNames(section);
  if (keys.empty()) return;
  auto has = [&](const char* key) {
    for (const std::string& k : keys)
      if (SameText(k, key)) return true;
    return false;
  };
  // A section with no keys builds nothing. Without glob_action, both caption and action must be
  // present, or the message is shown and the menu stays empty.
  if (!has("glob_action") && (!has("caption") || !has("action"))) {
    ShowMessage(Utf8ToCp1251("Для меню ") + section + Utf8ToCp1251(" надо указать все параметры:") + "\r\n" +
                "Caption, Action " + Utf8ToCp1251("и можно") + " Key");
    return;
  }
  for (const std::string& rawKey : keys) {
    // Keys are compared lowered, but each value is read with the key as written.
    const std::string key = LowerCase(rawKey);
    const std::string value = FIni.ReadValue(section, rawKey, "");
    if (key == "glob_action") menu->FGlobAction = value;
    else if (key == "check") menu->FCheckIndex = StrToInt(value);
    else if (key == "length") menu->FCaptionLength = StrToInt(value);
    else if (key == "favorite" && ParseBool(value, false)) FFavoriteMenus += section + ";";
    else if (key == "menu_system") FForm->SetSystemMenu(ParseBool(value, false) ? menu : nullptr);
    else if (key == "history_back" || key == "history_prev" || key == "history_full") {
      // Several history keys may appear. The target is the value of the last one read, while the
      // three flags only accumulate, so one menu can list back and forward entries together.
      menu->FHistoryTarget = value;
      menu->FHistoryBack = menu->FHistoryBack || key == "history_back";
      menu->FHistoryPrev = menu->FHistoryPrev || key == "history_prev";
      menu->FHistoryFull = menu->FHistoryFull || key == "history_full";
    }
  }
  // Item hot keys are registered for the notebook page shown now, or for page -1 when the form has
  // no notebook.
  const int page = FForm->Notebook() ? FForm->Notebook()->currentIndex() : -1;
  auto addItems = [&](const char* captionKey, const char* actionKey, const char* keyKey) {
    std::string captions = FIni.ReadValue(section, captionKey, "");
    std::string actions = FIni.ReadValue(section, actionKey, "");
    std::string shortCuts = FIni.ReadValue(section, keyKey, "");
    int count = 0;
    // The three lists are split on ';' in step, and the captions alone decide how many items there
    // are. A missing action falls back to glob_action, and a missing key registers no hot key:
    // caption "A;B" with action "x" gives A running x and B running glob_action.
    while (!captions.empty()) {
      const std::string caption = SplitFirst(captions, ";");
      std::string action = SplitFirst(actions, ";");
      const std::string shortCut = SplitFirst(shortCuts, ";");
      if (action.empty()) action = menu->FGlobAction;
      menu->AddMenuItem(caption, action, shortCut);
      if (!shortCut.empty()) FForm->FHotKeys.RegisterHotKey(page, shortCut + "*" + action);
      ++count;
    }
    return count;
  };
  // These counts mark where favourites go: after the main items and before the last ones.
  menu->FMainCount = addItems("caption", "action", "key");
  menu->FLastCount = addItems("last_caption", "last_action", "last_key");
  // An index with no item marks nothing.
  if (TSkItem* checked = menu->ItemAt(menu->FCheckIndex)) {
    checked->setCheckable(true);
    checked->setChecked(true);
  }
}

namespace {

// The cap applies both to the favourites list and to the favourite block of each menu.
constexpr std::size_t kMaxFavorites = 20;

// The command part of a favourite entry: what follows its first "=".
std::string CommandPart(const std::string& entry) {
  const std::size_t equals = entry.find('=');
  // An entry without '=' has an empty command part.
  return equals == std::string::npos ? std::string() : entry.substr(equals + 1);
}

}  // namespace

void TSkStract::AddFavorite(const std::string& entry) {
  // Only menus whose section sets favorite are listed in FFavoriteMenus, as names joined by ';'.
  if (FFavoriteMenus.empty()) {
    ReportError(Utf8ToCp1251("AddFavorite. Укажите меню которое хранит избранное (favorite)"));
    return;
  }
  if (!FFavorites) FFavorites.emplace();
  std::vector<std::string>& favorites = *FFavorites;
  // An entry already present, ignoring case, changes nothing and is not moved to the front.
  if (std::any_of(favorites.begin(), favorites.end(), [&](const std::string& e) { return SameText(e, entry); })) return;
  // The menus keep one item per command: the list keeps one entry per
  // command too, so that the two stay in step when a caption changed.
  const std::string command = CommandPart(entry);
  std::erase_if(favorites, [&](const std::string& e) { return SameText(CommandPart(e), command); });
  // The newest entry goes first; past 20 entries, the oldest one, at the end, is dropped.
  favorites.insert(favorites.begin(), entry);
  if (favorites.size() > kMaxFavorites) favorites.pop_back();
  std::string menus = FFavoriteMenus;
  while (!menus.empty()) {
    const std::string name = SplitFirst(menus, ";");
    TSkPopMenu* menu = GetPopMenu(name);
    // A name with no menu is skipped. A menu without glob_action stops the loop, so the menus
    // after it are not updated.
    if (!menu) continue;
    if (menu->FGlobAction.empty()) {
      ReportError(name + Utf8ToCp1251(".AddFavorite. Пропишите в меню glob_action для работы избранного"));
      break;
    }
    std::string rest = entry;
    const std::string caption = SplitFirst(rest, "=");
    // With glob_action "nil" the item runs the command part itself; otherwise the command part is
    // inserted as an argument of glob_action.
    const std::string itemCommand = SameText(menu->FGlobAction, "nil") ? rest : InsertArgument(menu->FGlobAction, rest, true);
    // An item with the same command is removed first, so a changed caption replaces the old item
    // instead of adding a second one.
    menu->RemoveByCommand(itemCommand);
    // Inserting at FMainCount puts the newest favourite at the top of the favourite block. FKey
    // keeps the command part for RemoveByKey in DelFavorite.
    TSkItem* item = menu->InsertMenuItem(menu->FMainCount, caption, "", itemCommand);
    item->FKey = rest;
    // The oldest favourite goes, just before the last items.
    if (menu->ItemCount() > menu->FMainCount + menu->FLastCount + static_cast<int>(kMaxFavorites))
      menu->DeleteItem(menu->ItemCount() - menu->FLastCount - 1);
  }
}

void TSkStract::DelFavorite(const std::string& commandPart) {
  if (!FFavorites) return;
  std::vector<std::string>& favorites = *FFavorites;
  const auto found = std::find_if(favorites.begin(), favorites.end(), [&](const std::string& e) {
    // The match is a case-insensitive substring anywhere in the entry, caption included, and only
    // the first matching entry is erased from the list.
    return LowerCase(e).find(LowerCase(commandPart)) != std::string::npos;
  });
  if (found == favorites.end()) return;
  favorites.erase(found);
  std::string menus = FFavoriteMenus;
  while (!menus.empty())
    if (TSkPopMenu* menu = GetPopMenu(SplitFirst(menus, ";"))) menu->RemoveByKey(commandPart);
}

bool TSkStract::FillHistoryMenu(TSkPopMenu* menu) {
  // ShowMenu calls this before each popup. A menu with no history key keeps the items it was built
  // with, and false is returned.
  if (!menu->FHistoryBack && !menu->FHistoryPrev && !menu->FHistoryFull) return false;
  menu->ClearMenu();
  // The target is tried as an html viewer first, then as a tree; a name that is neither leaves the
  // menu empty.
  if (auto* html = qobject_cast<TSkHtml*>(FindTyped("html", menu->FHistoryTarget))) {
    const auto& history = html->History();
    const int current = html->HistoryIndex();
    const auto add = [&](int index) {
      const auto& entry = history[static_cast<std::size_t>(index)];
      menu->AddMenuItem(entry.Title,
                        "html_go_history*" + menu->FHistoryTarget + "*" + std::to_string(index) + "//" +
                            InsertArgument(menu->FGlobAction, entry.File, true),
                        "");
    };
    // Back lists the entries past the current index, and Prev lists those before it, with the
    // bound clamped to the history size.
    if (menu->FHistoryBack)
      for (int i = current + 1; i < static_cast<int>(history.size()); ++i) add(i);
    if (menu->FHistoryPrev)
      for (int i = 0; i < std::min(current, static_cast<int>(history.size())); ++i) add(i);
  } else if (auto* tree = qobject_cast<TSkTree*>(FindTyped("tree", menu->FHistoryTarget))) {
    const int count = tree->HistoryCount();
    const auto add = [&](int position) {
      QTreeWidgetItem* item = tree->HistoryItem(position);
      if (!item) return;
      TSkItem* entry = menu->AddMenuItem(tree->FHistoryCaptions[static_cast<std::size_t>(position)],
                                         "tree_go_history*" + menu->FHistoryTarget + "*" + std::to_string(position), "");
      // The entry the tree stands on now.
      if (menu->FHistoryFull && position == tree->FHistoryPos && item == tree->currentItem()) {
        entry->setCheckable(true);
        entry->setChecked(true);
      }
    };
    if (menu->FHistoryBack)
      for (int i = tree->FHistoryPos + 1; i < count; ++i) add(i);
    if (menu->FHistoryPrev)
      for (int i = 0; i < std::min(tree->FHistoryPos, count); ++i) add(i);
    // Full lists every position, so together with Back or Prev some entries appear twice.
    if (menu->FHistoryFull)
      for (int i = 0; i < count; ++i) add(i);
  }
  return true;
}

void TSkStract::ClearHistoryMenus(const QObject* tree) {
  const std::string name = FromQString(tree->objectName());
  // History menus bound to this tree, matched by name ignoring case, are emptied. They are filled
  // again the next time they are shown.
  for (const TRegistered& entry : FObjects)
    if (auto* menu = qobject_cast<TSkPopMenu*>(entry.Object))
      if ((menu->FHistoryBack || menu->FHistoryPrev || menu->FHistoryFull) && SameText(menu->FHistoryTarget, name))
        menu->ClearMenu();
}

}  // namespace kv
