/*
 * Shows a single-column tree whose items are built from a parsed contents file or added one by
 * one; each item is a TTreeNode that points at a TData record owned by FRecords, and
 * FFirstByArgument maps each lowercased argument to the first item that carries it. Every change
 * of the current item goes through SelectionChanged, which records a bounded history (items and
 * captions) that GoHistory replays without recording, and then re-enables the next and previous
 * buttons. RestyleOwn builds the tree's own style sheet from its background and border, but only
 * once PropertiesApplied has been called. The delegate paints the selected row in FSelColor,
 * FSelFont and FSelFontColor.
 */
#include "skTree.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "TreeItemFile.h"
#include "pack/gPack.h"
#include "platform/PackBitmap.h"
#include "platform/TextCodec.h"
#include "platform/KeyLooks.h"
#include "platform/skValues.h"
#include "skButtons.h"
#include "util/Cp1251.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// The items a tree makes carry their record.
constexpr int kNodeType = QTreeWidgetItem::UserType + 1;

// The record is not owned here: FRecords owns it, and the item's type kNodeType is what lets
// RecordOf tell a node from any other item.
class TTreeNode : public QTreeWidgetItem {
 public:
  explicit TTreeNode(TSkTree::TData* record) : QTreeWidgetItem(kNodeType), Record(record) {}
  TSkTree::TData* const Record;
};

// The selected row in the tree's own colour and font, whether the tree has the focus or not.
class TSelectionDelegate : public QStyledItemDelegate {
 public:
  explicit TSelectionDelegate(TSkTree* tree) : QStyledItemDelegate(tree), FTree(tree) {}

  // The row is filled with the tree's colour first; initStyleOption has cleared the selected
  // state, so the style draws no highlight of its own over this fill, whatever the focus.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, FTree->FSelColor);
    QStyledItemDelegate::paint(painter, option, index);
  }

 protected:
  // Hover is cleared too, so a selected row under the mouse keeps the same look; only the font and
  // text colour are swapped for the selection ones.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected)) return;
    option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    option->font = FTree->FSelFont;
    option->palette.setColor(QPalette::Text, FTree->FSelFontColor);
  }

 private:
  TSkTree* FTree;
};

// Pictures are scaled to fit this square, keeping their aspect ratio.
constexpr int kPictureSide = 16;

}  // namespace

// Position in a pre-order walk over every item, collapsed ones included: top A with children B and
// C, then top D, gives D the index 3. The walk is linear in the item count.
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item) {
  if (!item) return -1;
  int index = 0;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++index)
    if (*it == item) return index;
  return -1;
}

// The inverse of AbsoluteIndex; an index past the last item gives nullptr.
QTreeWidgetItem* ItemAtAbsoluteIndex(const QTreeWidget& tree, int index) {
  if (index < 0) return nullptr;
  QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree));
  for (int i = 0; *it && i < index; ++i) ++it;
  return *it;
}

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The tree toggles an item on a double click itself.
  setExpandsOnDoubleClick(false);
  setFocusPolicy(Qt::StrongFocus);
  setItemDelegate(new TSelectionDelegate(this));
  // SetBorder below only records the border for now: RestyleOwn does nothing until
  // PropertiesApplied.
  SetSelColor(palette().color(QPalette::Active, QPalette::Highlight));
  FSelFont = font();
  SetBorder(false);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { SelectionChanged(current); });
  connect(this, &QTreeWidget::itemClicked, this, [this] { emit Clicked(); });
  // Opening or closing a branch changes which items are next and previous.
  connect(this, &QTreeWidget::itemExpanded, this, [this] { UpdateButtons(); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this] { UpdateButtons(); });
  UpdateButtons();
}

TSkTree::~TSkTree() {
  // Clearing the items below must not call back into a tree half gone.
  disconnect(this, nullptr, this, nullptr);
  FHistoryItems.clear();
}

// Returns false for a key it does not know, so the caller can pass it elsewhere; negative sizes
// become 0.
bool TSkTree::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "min_width") setMinimumWidth(std::max(0, StrToInt(value)));
  else if (key == "min_height") setMinimumHeight(std::max(0, StrToInt(value)));
  else if (key == "max_width") setMaximumWidth(std::max(0, StrToInt(value)));
  else if (key == "max_height") setMaximumHeight(std::max(0, StrToInt(value)));
  else if (key == "load") LoadItems(value);
  else if (key == "bordur") SetBorder(ParseBool(value, true));
  else if (key == "open_block") SetOpenBlock(ParseBool(value, false));
  else if (key == "link_html") {
    if (auto* view = dynamic_cast<TTreeFollower*>(context.FindOfType("html", value))) view->SetLinkedTree(this);
  } else if (key == "color") SetBackground(ToQColor(ParseColor(value)));
  else if (key == "font") ApplyFont(this, value);
  else if (key == "color_select") SetSelColor(ToQColor(ParseColor(value)));
  else if (key == "font_select") {
    // A throwaway label carries the current selection font and colour, so ApplyFont changes only
    // what the value names and the rest is read back unchanged.
    QLabel probe;
    probe.setFont(FSelFont);
    QPalette palette = probe.palette();
    palette.setColor(QPalette::WindowText, FSelFontColor);
    probe.setPalette(palette);
    ApplyFont(&probe, value);
    FSelFont = probe.font();
    FSelFontColor = probe.palette().color(QPalette::WindowText);
    viewport()->update();
  } else if (key == "but_next") {
    // A name that finds no button leaves the pointer null, and UpdateButtons then skips it.
    FNextButton = context.Find<TSkSpeedButton>(value);
    UpdateButtons();
  } else if (key == "but_prev") {
    FPrevButton = context.Find<TSkSpeedButton>(value);
    UpdateButtons();
  } else return false;
  return true;
}

// Nothing runs when the current item has no record, or has an empty argument and number 0.
RHelpAction TSkTree::FireAction(TControlContext&) {
  const std::string argument = SelectedArgument();
  if (argument.empty() && SelectedNumber() == 0) return {};
  return {InsertArgument(FAction, argument, true)};
}

// Precondition: an entry's Parent index names an earlier entry, since it indexes the items made so
// far. When two entries share an argument, try_emplace keeps the first.
void TSkTree::LoadItems(const std::string& fileName) {
  ClearItems();
  const TTreeItems items = ParseTreeItems(TPack(fileName).View(), TItemFileKind::Contents);
  setUpdatesEnabled(false);
  std::vector<QTreeWidgetItem*> made;
  made.reserve(items.Entries.size());
  FRecords.reserve(items.Entries.size());
  QList<QTreeWidgetItem*> top;
  // Built apart from the view and handed over at once: a view told of every
  // item on its own takes seconds for a long file.
  for (const TTreeEntry& entry : items.Entries) {
    auto& record = FRecords.emplace_back(std::make_unique<TData>(TData{entry.Argument, 0, nullptr}));
    auto* item = new TTreeNode(record.get());
    record->item = item;
    FFirstByArgument.try_emplace(LatinLowerCase(entry.Argument), item);
    item->setText(0, ToQString(entry.Caption));
    if (!entry.Picture.empty())
      if (const int image = ImageIndexOf(entry.Picture); image >= 0) item->setIcon(0, FImages[image]);
    made.push_back(item);
    if (entry.Parent < 0) top.append(item);
    else made[static_cast<std::size_t>(entry.Parent)]->addChild(item);
  }
  addTopLevelItems(top);
  if (FOpenBlock) expandAll();
  setUpdatesEnabled(true);
  ReportTreeItemBounds(fileName, items);
}

// clear() deletes the items before the records they point at are freed.
void TSkTree::ClearItems() {
  setUpdatesEnabled(false);
  clear();
  setUpdatesEnabled(true);
  FRecords.clear();
  FFirstByArgument.clear();
  // The history refers to the items: it goes with them, and so do the history menus' entries.
  ClearHistory();
  emit ItemsCleared();
}

void TSkTree::ClearHistory() {
  FHistoryItems.clear();
  FHistoryCaptions.clear();
  FHistoryPos = 0;
}

// The new item has no picture; the returned record stays owned by the tree and dies with its item.
TSkTree::TData* TSkTree::AddItem(QTreeWidgetItem* parent, const std::string& caption, const std::string& argument) {
  auto& record = FRecords.emplace_back(std::make_unique<TData>(TData{argument, 0, nullptr}));
  auto* item = new TTreeNode(record.get());
  record->item = item;
  FFirstByArgument.try_emplace(LatinLowerCase(argument), item);
  item->setText(0, ToQString(caption));
  if (parent) parent->addChild(item);
  else addTopLevelItem(item);
  return record.get();
}

// Gathers the item and all its descendants breadth-first; if any of them is in the history, the
// whole history goes, not just those entries.
void TSkTree::RemoveItem(QTreeWidgetItem* item) {
  if (!item) return;
  std::vector<const QTreeWidgetItem*> gone{item};
  for (std::size_t i = 0; i < gone.size(); ++i)
    for (int child = 0; child < gone[i]->childCount(); ++child) gone.push_back(gone[i]->child(child));
  const auto isGone = [&gone](const QTreeWidgetItem* candidate) {
    return std::find(gone.begin(), gone.end(), candidate) != gone.end();
  };
  // The history and the argument index must not keep pointers to deleted items.
  if (std::any_of(FHistoryItems.begin(), FHistoryItems.end(), isGone)) ClearHistory();
  for (auto it = FFirstByArgument.begin(); it != FFirstByArgument.end();)
    it = isGone(it->second) ? FFirstByArgument.erase(it) : std::next(it);
  const auto records = std::remove_if(FRecords.begin(), FRecords.end(),
                                      [&isGone](const auto& record) { return isGone(record->item); });
  // The records are erased only after the items are deleted, so no item outlives the record it
  // points at.
  delete item;
  FRecords.erase(records, FRecords.end());
  UpdateButtons();
}

void TSkTree::SelectFirst() {
  if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

// Items not made by this tree carry no record and give nullptr, as does a null item.
TSkTree::TData* TSkTree::RecordOf(const QTreeWidgetItem* item) {
  if (!item || item->type() != kNodeType) return nullptr;
  return static_cast<const TTreeNode*>(item)->Record;
}

// Lookup ignores Latin case; it gives the first item loaded or added with that argument.
QTreeWidgetItem* TSkTree::FindByArgument(const std::string& argument) const {
  const auto found = FFirstByArgument.find(LatinLowerCase(argument));
  return found == FFirstByArgument.end() ? nullptr : found->second;
}

std::string TSkTree::SelectedArgument() const {
  const TData* record = RecordOf(currentItem());
  return record ? record->argument : std::string();
}

int TSkTree::SelectedNumber() const {
  const TData* record = RecordOf(currentItem());
  return record ? record->number : 0;
}

// itemBelow follows the visible order, so children of a closed branch are skipped; Clicked is
// emitted as if the user had clicked the new item.
void TSkTree::GoNext() {
  QTreeWidgetItem* current = currentItem();
  QTreeWidgetItem* next = current ? itemBelow(current) : nullptr;
  if (!next) return;
  setCurrentItem(next);
  emit Clicked();
}

void TSkTree::GoPrev() {
  QTreeWidgetItem* current = currentItem();
  QTreeWidgetItem* previous = current ? itemAbove(current) : nullptr;
  if (!previous) return;
  setCurrentItem(previous);
  emit Clicked();
}

// Toggles visibility; the position is saved before hiding and put back on showing, so a move made
// while hidden does not stick.
void TSkTree::ShowOrHide() {
  if (!isHidden()) {
    FSavedLeft = x();
    FSavedTop = y();
  }
  setVisible(isHidden());
  if (!isHidden()) move(FSavedLeft, FSavedTop);
}

void TSkTree::SetOpenBlock(bool on) {
  FOpenBlock = on;
  if (on) {
    setUpdatesEnabled(false);
    expandAll();
    setUpdatesEnabled(true);
  }
  // Locked open, a branch is neither opened nor closed by its button or the keyboard.
  setItemsExpandable(!on);
  setRootIsDecorated(!on);
  viewport()->update();
}

// Position 0 is the newest entry, while FHistoryItems keeps the oldest first: with 3 entries,
// position 0 reads index 2. Recording is off so the replay does not add itself, and the guard
// covers a Clicked handler that deletes the tree.
void TSkTree::GoHistory(int position) {
  const int count = HistoryCount();
  if (topLevelItemCount() == 0 || position < 0 || position > count - 1) return;
  const QPointer<TSkTree> alive(this);
  FRecording = false;
  FHistoryPos = position;
  setCurrentItem(FHistoryItems[static_cast<std::size_t>(count - 1 - position)]);
  emit Clicked();
  if (alive) FRecording = true;
}

QTreeWidgetItem* TSkTree::HistoryItem(int position) const {
  const int count = HistoryCount();
  if (position < 0 || position > count - 1) return nullptr;
  return FHistoryItems[static_cast<std::size_t>(count - 1 - position)];
}

// The cache key is the trimmed, lowercased name; a picture that fails is cached as -1. The first
// picture that loads sets the icon size.
int TSkTree::ImageIndexOf(const std::string& fileName) {
  const std::string key = Trim(LowerCase(fileName));
  if (const auto found = FImageMap.find(key); found != FImageMap.end()) return found->second;
  // A picture that cannot be read is remembered too: a long file that names
  // it on every line reports it once, not on every line.
  const QImage picture = LoadPackBitmap(fileName);
  int index = -1;
  if (!picture.isNull()) {
    FImages.emplace_back(QPixmap::fromImage(
        picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    index = static_cast<int>(FImages.size()) - 1;
    if (index == 0) setIconSize(QSize(kPictureSide, kPictureSide));
  }
  FImageMap.emplace(key, index);
  return index;
}

// With no current item the buttons keep whatever state they had.
void TSkTree::UpdateButtons() {
  QTreeWidgetItem* current = currentItem();
  if (!current) return;
  if (FNextButton) FNextButton->setEnabled(itemBelow(current) != nullptr);
  if (FPrevButton) FPrevButton->setEnabled(itemAbove(current) != nullptr);
}

// An unknown argument gives nullptr, which leaves no item current.
void TSkTree::GoArgument(const std::string& argument) {
  setFocus();
  QTreeWidgetItem* item = FindByArgument(argument);
  setCurrentItem(item);
  if (item) scrollToItem(item);
}

// Unlike GoArgument this takes no focus and does nothing when the argument is already selected,
// ignoring case.
void TSkTree::FollowArgument(const std::string& argument) {
  if (SameText(argument, SelectedArgument())) return;
  QTreeWidgetItem* item = FindByArgument(argument);
  setCurrentItem(item);
  if (item) scrollToItem(item);
}

// The tree is hidden while every branch opens, then the current item is scrolled back into view.
void TSkTree::ExpandEverything() {
  hide();
  expandAll();
  show();
  if (QTreeWidgetItem* current = currentItem()) scrollToItem(current);
}

void TSkTree::CollapseEverything() {
  hide();
  collapseAll();
  show();
}

std::string TSkTree::CaptionOf(const QTreeWidgetItem* item) const {
  return item ? FromQString(item->text(0)) : std::string();
}

// Items are appended at the back while captions are inserted at the front, so both lists drop
// their oldest entry when kHistorySize is passed. Any new selection resets the position to the
// newest.
void TSkTree::SelectionChanged(QTreeWidgetItem* current) {
  if (FRecording) {
    FHistoryPos = 0;
    if (current) {
      FHistoryItems.push_back(current);
      FHistoryCaptions.insert(FHistoryCaptions.begin(), CaptionOf(current));
    }
    if (HistoryCount() > kHistorySize) {
      FHistoryItems.erase(FHistoryItems.begin());
      FHistoryCaptions.pop_back();
    }
  }
  UpdateButtons();
}

// Toggles the current item, which the first click of the pair has already made current, wherever
// the double click lands.
void TSkTree::mouseDoubleClickEvent(QMouseEvent*) {
  QTreeWidgetItem* current = currentItem();
  if (!current) return;
  setUpdatesEnabled(false);
  current->setExpanded(!current->isExpanded());
  setUpdatesEnabled(true);
}

// Every released key counts as a click, including keys that changed nothing.
void TSkTree::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  emit Clicked();
}

void TSkTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  // Locked open, the tree shows no expand buttons.
  if (FOpenBlock) return;
  QTreeWidget::drawBranches(painter, rect, index);
}

// The row's indentation beside the item is drawn in the selection colour too.
void TSkTree::SetSelColor(const QColor& color) {
  FSelColor = color;
  // The highlight colour goes into both the active and inactive palettes, so it stays the same
  // without the focus.
  SetKeyColor(this, {QPalette::Highlight}, color, {QPalette::Active, QPalette::Inactive});
  viewport()->update();
}

void TSkTree::SetBorder(bool on) {
  FBorder = on;
  setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
  setLineWidth(1);
  RestyleOwn();
}

void TSkTree::SetBackground(const QColor& color) {
  FBackground = color;
  RestyleOwn();
}

// Until this is called RestyleOwn does nothing.
void TSkTree::PropertiesApplied() {
  FPropertiesApplied = true;
  RestyleOwn();
}

// A background or the lack of a border set by the description wins over the theme's.
void TSkTree::RestyleOwn() {
  // Every new sheet polishes the tree and its scroll bars anew.
  if (!FPropertiesApplied) return;
  // A red background with the border off gives "QTreeWidget { background: #ff0000;border: none;
  // }"; with neither set, the sheet is empty.
  QString sheet;
  if (FBackground.isValid()) sheet += QString("background: %1;").arg(FBackground.name());
  if (!FBorder) sheet += "border: none;";
  MarkSurface(this, FBackground);
  const QString own = sheet.isEmpty() ? QString() : QString("QTreeWidget { %1 }").arg(sheet);
  // An unchanged sheet is not set again, which avoids a needless repolish.
  if (own == styleSheet()) return;
  setStyleSheet(own);
  // A new sheet polishes the palette afresh: the selection colour goes back in.
  if (FSelColor.isValid()) SetSelColor(FSelColor);
}

void TSkTree::focusInEvent(QFocusEvent* event) {
  // Qt makes the first item current when a tree with none takes the focus:
  // that would choose an entry (and run or record it) nobody chose.
  if (currentItem()) return QTreeWidget::focusInEvent(event);
  // Skipping the item view's own handler keeps it from choosing an item; the viewport repaint
  // shows the focus change.
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

}  // namespace kv
