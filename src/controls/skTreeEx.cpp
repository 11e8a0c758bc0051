/*
 * Builds the check-box tree from a parsed item file, giving each item with an argument a record
 * the tree owns and an entry in a case-folded lookup from argument to its first item. Changes of
 * the current item go through currentItemChanged into FocusChanged, whether they come from clicks,
 * keys, GoNext/GoPrev or GoArgument. FocusChanged opens the item's branch while FAutoExpand is set
 * and emits Clicked unless FQuiet is set. A click on the item already focused emits Clicked from
 * itemClicked instead. Expanding a top-level item collapses every other branch, and each colour or
 * border key keeps its own part of one style sheet that is rebuilt on every change.
 */
#include "skTreeEx.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "TreeItemFile.h"
#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "platform/skValues.h"
#include "skTree.h"
#include "util/Cp1251.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// A type of its own marks the items made in LoadItems, so that RecordOf can tell them from any
// other item before it casts.
constexpr int kNodeType = QTreeWidgetItem::UserType + 2;

// Record points into FRecords and is null for an entry without an argument, so the records must be
// cleared only after the items that point to them.
class TTreeExNode : public QTreeWidgetItem {
 public:
  explicit TTreeExNode(TSkTreeEx::TData* record) : QTreeWidgetItem(kNodeType), Record(record) {}
  TSkTreeEx::TData* const Record;
};

// Builds one declaration from the parsed colour in #rrggbb form: for example, "color" and a value
// read as pure red give "color: #ff0000;".
QString ColorRule(const char* property, const std::string& value) {
  return QString("%1: %2;").arg(property, ToQColor(ParseColor(value)).name());
}

}  // namespace

// Double clicks are taken by mouseDoubleClickEvent to toggle a check, which is why they must not
// expand branches here.
TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
  // No expand buttons: branches open as their items get the focus.
  setRootIsDecorated(false);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Rows with room around their text and check boxes, whatever colours the description gives.
  SetStylePart("rows", "QTreeWidget::item", "padding: 3px 2px;");
  // Every change of the current item, whatever caused it, reaches FocusChanged, the one place
  // where a focus move fires.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { FocusChanged(current); });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { Expanding(item); });
  connect(this, &QTreeWidget::itemClicked, this, [this] {
    // A click that moved the focus fired already, as the focus moved.
    if (FPressedOnFocused) emit Clicked();
  });
}

// Disconnects the tree's own lambdas, which use its members, before the base class tears down its
// items and emits signals.
TSkTreeEx::~TSkTreeEx() { disconnect(this, nullptr, this, nullptr); }

// A known key returns true and an unknown one false. Sizes below 0 clamp to 0, and a colour key
// given twice keeps its last value. The key check only affects items loaded after it, so it must
// come before load.
bool TSkTreeEx::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "load") LoadItems(value);
  else if (key == "min_width") setMinimumWidth(std::max(0, StrToInt(value)));
  else if (key == "min_height") setMinimumHeight(std::max(0, StrToInt(value)));
  else if (key == "color_bg") {
    MarkSurface(this, ToQColor(ParseColor(value)));
    SetStylePart(key, "QTreeWidget", ColorRule("background", value));
  }
  else if (key == "color_text") SetStylePart(key, "QTreeWidget", ColorRule("color", value));
  else if (key == "color_bg_select") SetStylePart(key, "QTreeWidget::item:selected", ColorRule("background", value));
  else if (key == "color_text_select") SetStylePart(key, "QTreeWidget::item:selected", ColorRule("color", value));
  else if (key == "color_track") SetStylePart(key, "QTreeWidget::item:hover", ColorRule("color", value));
  else if (key == "color_scroll") SetStylePart(key, "QScrollBar", ColorRule("background", value));
  else if (key == "check") FCheckBoxes = ParseBool(value, true);
  else if (key == "bordur")
    SetStylePart(key, "QTreeWidget", ParseBool(value, true) ? "border: 1px solid #A0A0A0;" : "border: none;");
  else if (key == "link_html") {
    // Only a control found under that name that is a TTreeFollower is linked; any other value is
    // still accepted as a handled key.
    if (auto* view = dynamic_cast<TTreeFollower*>(context.FindOfType("html", value))) view->SetLinkedTreeEx(this);
  } else if (key == "skin") {
    // Read, and of no effect: the tree takes its look from its colour keys.
  } else return false;
  return true;
}

// With no focused item, or one without a record, the action is empty and nothing runs.
RHelpAction TSkTreeEx::FireAction(TControlContext&) {
  const std::string argument = SelectedArgument();
  if (argument.empty()) return {};
  return {InsertArgument(FAction, argument, true)};
}

void TSkTreeEx::LoadItems(const std::string& fileName) {
  // Records of an earlier load must not outlive their items.
  FQuiet = true;
  clear();
  FQuiet = false;
  FRecords.clear();
  FFirstByArgument.clear();
  const TTreeItems items = ParseTreeItems(TPack(fileName).View(), TItemFileKind::CheckBoxes);
  std::vector<QTreeWidgetItem*> made;
  made.reserve(items.Entries.size());
  QList<QTreeWidgetItem*> top;
  for (const TTreeEntry& entry : items.Entries) {
    TData* record = nullptr;
    // Only an entry with an argument gets a record. An entry whose argument is empty becomes a
    // caption-only item: RecordOf gives null for it, it never fires and it gets no check box.
    if (!entry.Argument.empty()) record = FRecords.emplace_back(std::make_unique<TData>(TData{entry.Argument})).get();
    auto* item = new TTreeExNode(record);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setText(0, ToQString(entry.Caption));
    if (record) {
      record->item = item;
      // try_emplace keeps the first item for a repeated argument: for entries "Intro" and then
      // "intro", the lookup key "intro" maps to the earlier item.
      FFirstByArgument.try_emplace(LatinLowerCase(entry.Argument), item);
      if (FCheckBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
      }
    }
    made.push_back(item);
    // Parent -1 means top level; any other value must be the index of an earlier entry in made.
    // For example, entries A(-1), B(0) and C(-1) make B a child of A, with A and C at the top.
    if (entry.Parent < 0) top.append(item);
    else made[static_cast<std::size_t>(entry.Parent)]->addChild(item);
  }
  addTopLevelItems(top);
  ReportTreeItemBounds(fileName, items);
}

// Returns null for a null item, for an item of any other type, and for an item without an
// argument.
TSkTreeEx::TData* TSkTreeEx::RecordOf(const QTreeWidgetItem* item) {
  if (!item || item->type() != kNodeType) return nullptr;
  return static_cast<const TTreeExNode*>(item)->Record;
}

// Folds the argument the same way LoadItems folded the keys, so a lookup ignores Latin case.
QTreeWidgetItem* TSkTreeEx::FindByArgument(const std::string& argument) const {
  const auto found = FFirstByArgument.find(LatinLowerCase(argument));
  return found == FFirstByArgument.end() ? nullptr : found->second;
}

std::string TSkTreeEx::SelectedArgument() const {
  const TData* record = RecordOf(currentItem());
  return record ? record->argument : std::string();
}

void TSkTreeEx::GoNext() {
  // Auto-expansion is off for the step so the item reached stays closed. itemBelow and itemAbove
  // walk only visible items, so closed branches are passed over. At either end nothing changes and
  // nothing fires.
  FAutoExpand = false;
  if (QTreeWidgetItem* current = currentItem())
    if (QTreeWidgetItem* next = itemBelow(current)) setCurrentItem(next);
  FAutoExpand = true;
}

void TSkTreeEx::GoPrev() {
  FAutoExpand = false;
  if (QTreeWidgetItem* current = currentItem())
    if (QTreeWidgetItem* previous = itemAbove(current)) setCurrentItem(previous);
  FAutoExpand = true;
}

// Flips the tree between shown and hidden.
void TSkTreeEx::ShowOrHide() { setVisible(isHidden()); }

// The check-state role holds a value only for items given a check state in LoadItems.
bool TSkTreeEx::HasCheckBox(const QTreeWidgetItem* item) {
  return item && item->data(0, Qt::CheckStateRole).isValid();
}

bool TSkTreeEx::IsChecked(const QTreeWidgetItem* item) {
  return HasCheckBox(item) && item->checkState(0) == Qt::Checked;
}

void TSkTreeEx::SetFocusedChecked(bool checked) {
  QTreeWidgetItem* current = currentItem();
  if (HasCheckBox(current)) current->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TSkTreeEx::ToggleFocusedCheck() { SetFocusedChecked(!IsChecked(currentItem())); }

void TSkTreeEx::CheckAll() { SetAllChecks(true); }

void TSkTreeEx::UncheckAll() { SetAllChecks(false); }

// The iterator visits every item, including those inside collapsed branches.
void TSkTreeEx::SetAllChecks(bool checked) {
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (HasCheckBox(*it)) (*it)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Focus runs without FQuiet, so moving to a new item fires. An unknown argument only focuses the
// tree.
void TSkTreeEx::GoArgument(const std::string& argument) {
  setFocus();
  if (QTreeWidgetItem* item = FindByArgument(argument)) Focus(item);
}

void TSkTreeEx::FollowArgument(const std::string& argument) {
  // When the page shown is the one already selected (case ignored), nothing changes. An unknown
  // argument clears the current item, and FocusChanged ignores a null item.
  if (SameText(argument, SelectedArgument())) return;
  QTreeWidgetItem* item = FindByArgument(argument);
  FQuiet = true;
  if (item) Focus(item);
  else setCurrentItem(nullptr);
  FQuiet = false;
}

// Ancestors are collected from child to root and opened from the root down. For an item under B
// under A, A opens first and the accordion closes the other branches, then B opens. In the reverse
// order, opening A would close the B just opened.
void TSkTreeEx::Focus(QTreeWidgetItem* item) {
  // Its branch opens from the top down, so the accordion keeps the top-level branch it lies in.
  std::vector<QTreeWidgetItem*> ancestors;
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ancestors.push_back(up);
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) (*it)->setExpanded(true);
  setCurrentItem(item);
  scrollToItem(item);
}

void TSkTreeEx::FocusChanged(QTreeWidgetItem* current) {
  if (!current) return;
  // Expanding a top-level item also makes Expanding close every other branch.
  if (FAutoExpand && current->childCount() > 0) current->setExpanded(true);
  if (!FQuiet) emit Clicked();
}

void TSkTreeEx::Expanding(QTreeWidgetItem* item) {
  // Opening a top-level branch closes every other branch, at all depths.
  if (item->parent() || FCollapsing) return;
  FCollapsing = true;
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (*it != item && (*it)->isExpanded()) (*it)->setExpanded(false);
  FCollapsing = false;
}

void TSkTreeEx::mousePressEvent(QMouseEvent* event) {
  QTreeWidgetItem* pressed = itemAt(event->position().toPoint());
  // This is recorded before the base class moves the focus; the itemClicked handler reads it after
  // the release.
  FPressedOnFocused = pressed && pressed == currentItem();
  QTreeWidget::mousePressEvent(event);
}

// The base handler is not called, so a double click only toggles the check.
void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent*) { ToggleFocusedCheck(); }

void TSkTreeEx::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space) return QTreeWidget::keyPressEvent(event);
  // The space bar checks and unchecks the focused item; it runs nothing.
  SetFocusedChecked(!IsChecked(currentItem()));
}

// FStyleParts is ordered by key, so the sheet is rebuilt in key order with one selector block per
// key, even when two keys share a selector.
void TSkTreeEx::SetStylePart(const std::string& key, const QString& selector, const QString& rule) {
  FStyleParts[key] = {selector, rule};
  QString sheet;
  for (const auto& [name, part] : FStyleParts) sheet += QString("%1 { %2 }\n").arg(part.first, part.second);
  setStyleSheet(sheet);
}

void TSkTreeEx::focusInEvent(QFocusEvent* event) {
  // Qt makes the first item current when a tree with none takes the focus:
  // that would choose an entry (and run or record it) nobody chose.
  if (currentItem()) return QTreeWidget::focusInEvent(event);
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

}  // namespace kv
