// The check-box tree (object type tree_ex): captions from an item file, each
// item with an argument carrying a check box; the top level opens as an
// accordion, one branch at a time; its colours come from the description.
#pragma once

#include <QColor>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "skControl.h"

namespace kv {

class TSkTreeEx : public QTreeWidget, public TSkControl {
  Q_OBJECT
 public:
  // What an item with an argument carries; the tree owns it.
  struct TData {
    std::string argument;
    QTreeWidgetItem* item = nullptr;
  };

  explicit TSkTreeEx(QWidget* parent);
  ~TSkTreeEx() override;

  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  // Only for a focused item with an argument: the action with the argument put in.
  RHelpAction FireAction(TControlContext& context) override;

  void LoadItems(const std::string& fileName);
  QTreeWidgetItem* FindByArgument(const std::string& argument) const;
  std::string SelectedArgument() const;
  // The focus moves to the next or previous visible item, which stays closed.
  void GoNext();
  void GoPrev();
  void ShowOrHide();
  void SetFocusedChecked(bool checked);
  void ToggleFocusedCheck();
  void CheckAll();
  void UncheckAll();
  // Whether the item shows a check box, and whether it is checked.
  static bool HasCheckBox(const QTreeWidgetItem* item);
  static bool IsChecked(const QTreeWidgetItem* item);

  // treeex_go: focuses the tree; the item of the argument, its branch opened, becomes the focused one.
  void GoArgument(const std::string& argument);
  // A view showing the page of `argument` keeps the tree in step: the item
  // becomes the focused one (none when there is none) without the tree firing.
  void FollowArgument(const std::string& argument);
  static TData* RecordOf(const QTreeWidgetItem* item);

  bool FCheckBoxes = false;  // items loaded from now on get check boxes (key check)

 signals:
  // A click on the focused item, or the focus moving to an item: the interpreter runs the action.
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FocusChanged(QTreeWidgetItem* current);
  void Expanding(QTreeWidgetItem* item);
  void SetAllChecks(bool checked);
  void Focus(QTreeWidgetItem* item);
  // The description's colours and border as the tree's own style sheet.
  void SetStylePart(const std::string& key, const QString& selector, const QString& rule);

  std::vector<std::unique_ptr<TData>> FRecords;
  // Latin-lower-cased argument -> the item of its first record: finding an
  // entry among 100,000 takes no walk through them all.
  std::unordered_map<std::string, QTreeWidgetItem*> FFirstByArgument;
  bool FAutoExpand = true;
  bool FQuiet = false;
  bool FCollapsing = false;
  bool FPressedOnFocused = false;
  std::map<std::string, std::pair<QString, QString>> FStyleParts;  // key -> selector, rule
};

}  // namespace kv
