// The contents tree (object type tree): chapters, topics and pages read from
// an item file, each item with the argument its choosing hands to the tree's
// action and an optional picture. It keeps a history of the last selections,
// drives the "next" and "previous" buttons bound to it, and can be locked open.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "skControl.h"

namespace kv {

class TSkSpeedButton;
class TSkTree;
class TSkTreeEx;

// A view that keeps a tree's selection in step with the page it shows (key link_html of a tree).
class TTreeFollower {
 public:
  virtual void SetLinkedTree(TSkTree* tree) = 0;
  virtual void SetLinkedTreeEx(TSkTreeEx* tree) = 0;

 protected:
  ~TTreeFollower() = default;
};

// An item's position among all items of its tree in depth-first order, from
// 0 (-1 for none); and the item at such a position (none past the last).
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item);
QTreeWidgetItem* ItemAtAbsoluteIndex(const QTreeWidget& tree, int index);

class TSkTree : public QTreeWidget, public TSkControl {
  Q_OBJECT
 public:
  // What an item carries; the tree owns it.
  struct TData {
    std::string argument;
    int number = 0;
    QTreeWidgetItem* item = nullptr;
  };

  // Entries a history keeps.
  static constexpr int kHistorySize = 20;

  explicit TSkTree(QWidget* parent);
  ~TSkTree() override;

  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  void PropertiesApplied() override;
  // Only for a selected item with an argument (or a number): the action with the argument put in.
  RHelpAction FireAction(TControlContext& context) override;

  void LoadItems(const std::string& fileName);
  void ClearItems();
  // A child of `parent` (none: a top-level item) with a record of number 0.
  TData* AddItem(QTreeWidgetItem* parent, const std::string& caption, const std::string& argument);
  void SelectFirst();
  // Takes the item and everything under it out of the tree.
  void RemoveItem(QTreeWidgetItem* item);
  void SetBackground(const QColor& color);
  // The item of the first record, in creation order, whose argument is `argument` (Latin case ignored).
  QTreeWidgetItem* FindByArgument(const std::string& argument) const;
  std::string SelectedArgument() const;
  int SelectedNumber() const;
  // The next or previous visible item becomes the selected one and the tree fires.
  void GoNext();
  void GoPrev();
  void ShowOrHide();
  void SetOpenBlock(bool on);
  // The history entry at `position` (0 the newest) is selected without being recorded, and the tree fires.
  void GoHistory(int position);
  QTreeWidgetItem* HistoryItem(int position) const;
  int HistoryCount() const { return static_cast<int>(FHistoryItems.size()); }
  int ImageIndexOf(const std::string& fileName);
  void UpdateButtons();

  // What the executor's commands do beyond the operations above.
  void GoArgument(const std::string& argument);  // focus and select, without firing
  // A view showing the page of `argument` keeps the tree in step: its item
  // becomes the selected one (none when there is none) without the tree firing.
  void FollowArgument(const std::string& argument);
  void ExpandEverything();                       // and bring the selected item into view
  void CollapseEverything();
  std::string CaptionOf(const QTreeWidgetItem* item) const;
  static TData* RecordOf(const QTreeWidgetItem* item);

  int FHistoryPos = 0;
  bool FRecording = true;
  std::vector<std::string> FHistoryCaptions;     // newest first
  std::vector<QTreeWidgetItem*> FHistoryItems;   // newest last
  QPointer<TSkSpeedButton> FNextButton;
  QPointer<TSkSpeedButton> FPrevButton;
  QFont FSelFont;
  QColor FSelFontColor = Qt::white;
  QColor FSelColor;
  bool FOpenBlock = false;
  int FSavedLeft = 0;
  int FSavedTop = 0;

 signals:
  // A click, a released key, next, previous and history steps: the interpreter runs the action.
  void Clicked();
  // The items went: nothing may refer to them any more.
  void ItemsCleared();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void SelectionChanged(QTreeWidgetItem* current);
  void ClearHistory();
  void SetSelColor(const QColor& color);
  void SetBorder(bool on);
  void RestyleOwn();

  std::vector<std::unique_ptr<TData>> FRecords;
  // Latin-lower-cased argument -> the item of its first record: finding an
  // entry among 100,000 takes no walk through them all.
  std::unordered_map<std::string, QTreeWidgetItem*> FFirstByArgument;
  std::vector<QIcon> FImages;
  std::unordered_map<std::string, int> FImageMap;  // lower-cased trimmed name -> index, -1 when unreadable
  bool FBorder = true;
  QColor FBackground;
  // The description's keys are all read: until then the border and the
  // background are only noted, and the tree is styled once, at the end.
  bool FPropertiesApplied = false;
};

}  // namespace kv
