/*
 * Makes each control type a description can name and ties its events to the interpreter. Every
 * creator builds the control on its parent and then connects events in one of two ways: a "fire"
 * signal goes to TSkStract::FireControl, or a Command signal goes to ExecuteAction, each call run
 * through TSkStract::Guarded; the Plain creators connect nothing. kTypes pairs each lower-case
 * type name with its container flag, starting size, theme, drag and accessibility settings and its
 * creator, and FindControlType looks up a row by name. Each connection takes the interpreter as
 * its context object, so Qt drops it when either the control or the interpreter is destroyed.
 */
#include "ControlTypes.h"

#include "controls/skButtons.h"
#include "controls/skDiagram.h"
#include "controls/skFlash.h"
#include "controls/skGif.h"
#include "controls/skInputs.h"
#include "controls/skLabels.h"
#include "controls/skMedia.h"
#include "controls/skPanels.h"
#include "controls/skPic.h"
#include "controls/skTree.h"
#include "controls/skTreeEx.h"
#include "skUseStract.h"
#include "viewers/skGrid.h"
#include "viewers/skHTML.h"
#include "viewers/skHtmlGrid.h"
#include "viewers/skImage.h"
#include "viewers/skListImg.h"

namespace kv {
namespace {

// A control's event that makes it fire.
template <typename Control, typename Signal>
void FireOn(Control* control, Signal signal, TSkStract& interpreter) {
  // The lambda takes no arguments, so signals that carry some still connect: itemDoubleClicked's
  // item, activated's index and clicked's checked flag are all dropped by Qt, and FireControl
  // receives only the control.
  QObject::connect(control, signal, &interpreter,
                   [&interpreter, control] { TSkStract::Guarded([&] { interpreter.FireControl(control); }); });
}

// The command event of a control that raises commands itself.
template <typename Control>
void CommandsOf(Control* control, TSkStract& interpreter) {
  // Unlike FireOn, the action the control raises is passed through, so the interpreter runs that
  // action instead of the control's firing.
  QObject::connect(control, &Control::Command, &interpreter, [&interpreter](const RHelpAction& action) {
    TSkStract::Guarded([&] { interpreter.ExecuteAction(action); });
  });
}

// For types with no event the interpreter listens to; the name and the interpreter are ignored.
template <typename Control>
QWidget* Plain(QWidget* parent, const QString&, TSkStract&) {
  return new Control(parent);
}

QWidget* Button(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* button = new TSkButton(parent);
  FireOn(button, &QPushButton::clicked, interpreter);
  return button;
}

QWidget* SpeedButton(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* button = new TSkSpeedButton(parent);
  FireOn(button, &QToolButton::clicked, interpreter);
  return button;
}

QWidget* Panel(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* panel = new TSkPanel(parent);
  FireOn(panel, &TSkPanel::DoubleClicked, interpreter);
  return panel;
}

QWidget* ListBox(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* list = new TSkListBox(parent);
  FireOn(list, &QListWidget::itemDoubleClicked, interpreter);
  return list;
}

QWidget* EditBox(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* edit = new TSkEditBox(parent);
  // An edit box never fires; each key release goes to ControlKeyUp with the key code, and the
  // interpreter decides what that key does.
  QObject::connect(edit, &TSkEditBox::KeyReleased, &interpreter, [&interpreter, edit](int key) {
    TSkStract::Guarded([&] { interpreter.ControlKeyUp(edit, key); });
  });
  return edit;
}

QWidget* CheckBox(QWidget* parent, const QString& name, TSkStract& interpreter) {
  auto* box = new TSkCheckBox(parent);
  FireOn(box, &QCheckBox::clicked, interpreter);
  box->setText(name);  // until a caption key says otherwise
  return box;
}

QWidget* ComboBox(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* combo = new TSkComboBox(parent);
  FireOn(combo, &QComboBox::activated, interpreter);
  return combo;
}

QWidget* Tree(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* tree = new TSkTree(parent);
  FireOn(tree, &TSkTree::Clicked, interpreter);
  // When the tree's items are cleared, the interpreter clears the history menus tied to this tree.
  QObject::connect(tree, &TSkTree::ItemsCleared, &interpreter,
                   [&interpreter, tree] { interpreter.ClearHistoryMenus(tree); });
  return tree;
}

QWidget* TreeEx(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* tree = new TSkTreeEx(parent);
  FireOn(tree, &TSkTreeEx::Clicked, interpreter);
  return tree;
}

QWidget* Html(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* html = new TSkHtml(parent);
  CommandsOf(html, interpreter);
  return html;
}

QWidget* HtmlGrid(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* grid = new TskHtmlGrid(parent);
  CommandsOf(grid, interpreter);
  return grid;
}

QWidget* Gallery(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* gallery = new TListImg(parent);
  CommandsOf(gallery, interpreter);
  return gallery;
}

QWidget* Image(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* image = new TSkImage(parent);
  FireOn(image, &TSkImage::Clicked, interpreter);
  return image;
}

QWidget* Flash(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* flash = new TSkFlash(parent);
  CommandsOf(flash, interpreter);
  return flash;
}

QWidget* Media(QWidget* parent, const QString&, TSkStract& interpreter) {
  auto* media = new TSkMedia(parent);
  CommandsOf(media, interpreter);
  return media;
}

// Names for the boolean columns of kTypes so each row reads as words; a false in the same column
// means the opposite.
constexpr bool kContainer = true;
constexpr bool kThemed = true;
constexpr bool kDrags = true;

// Columns follow TControlType: name, container, size, theme, drags, role, creator. For example,
// "panel" may hold other objects, starts at 185 by 41, takes the default theme, drags its window
// and reads as a pane to screen readers; "media" starts at 0 by 0.
const TControlType kTypes[] = {
    {"button", false, {75, 25}, kThemed, false, QAccessible::NoRole, Button},
    {"sp_button", false, {23, 22}, kThemed, false, QAccessible::NoRole, SpeedButton},
    {"panel", kContainer, {185, 41}, kThemed, kDrags, QAccessible::Pane, Panel},
    {"parent_panel", kContainer, {100, 50}, false, kDrags, QAccessible::Pane, Plain<TParentPanel>},
    {"split", false, {3, 100}, kThemed, false, QAccessible::Splitter, Plain<TSkSplitter>},
    {"label", false, {100, 17}, kThemed, kDrags, QAccessible::NoRole, Plain<TSkLabel>},
    {"track_bar", false, {150, 30}, kThemed, false, QAccessible::NoRole, Plain<TSkTrackBar>},
    {"list_box", false, {121, 97}, kThemed, false, QAccessible::NoRole, ListBox},
    {"scroll_box", kContainer, {185, 41}, kThemed, false, QAccessible::Pane, Plain<TSkScrollBox>},
    {"edit_box", false, {121, 23}, false, false, QAccessible::NoRole, EditBox},
    {"check_box", false, {97, 19}, false, false, QAccessible::NoRole, CheckBox},
    {"r_button", false, {113, 19}, false, false, QAccessible::NoRole, Plain<TSkRadioButton>},
    {"progress_bar", false, {150, 16}, false, false, QAccessible::NoRole, Plain<TSkProgressBar>},
    {"combo_box", false, {145, 23}, false, false, QAccessible::NoRole, ComboBox},
    {"spin_edit", false, {121, 23}, false, false, QAccessible::NoRole, Plain<TSkSpinEdit>},
    {"html", false, {300, 200}, false, false, QAccessible::Pane, Html},
    {"tree", false, {121, 97}, kThemed, false, QAccessible::NoRole, Tree},
    {"tree_ex", false, {121, 97}, false, false, QAccessible::NoRole, TreeEx},
    {"flash", kContainer, {320, 240}, false, false, QAccessible::Animation, Flash},
    {"list_img", false, {250, 60}, false, false, QAccessible::Pane, Gallery},
    {"gif", false, {105, 105}, false, kDrags, QAccessible::Animation, Plain<TSkGif>},
    {"image", false, {105, 105}, false, false, QAccessible::Graphic, Image},
    {"pic", false, {105, 105}, false, kDrags, QAccessible::Graphic, Plain<TSkPic>},
    {"html_grid", false, {300, 200}, false, false, QAccessible::Pane, HtmlGrid},
    {"grid", false, {320, 120}, false, false, QAccessible::NoRole, Plain<TSkGrid>},
    {"diagram", false, {300, 200}, false, false, QAccessible::Chart, Plain<TskDiagram>},
    {"media", false, {0, 0}, false, false, QAccessible::Animation, Media},
};

}  // namespace

// A linear scan that compares the name exactly, letter case included, so "Button" finds nothing
// and callers must lower-case first. The first row with the name wins, and the pointer returned
// stays valid for the program's life because the table is static.
const TControlType* FindControlType(const std::string& type) {
  for (const TControlType& row : kTypes)
    if (type == row.Name) return &row;
  // Types such as form or pop_menu have no row and end here, as do misspelled ones.
  return nullptr;
}

}  // namespace kv
