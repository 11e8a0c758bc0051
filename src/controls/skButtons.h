// Buttons and check controls that carry the interface's commands.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <string>
#include <vector>

#include "skControl.h"

namespace kv {

// Push button (object type button).
class TSkButton : public QPushButton, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkButton(QWidget* parent);
  void ShowOrHide();  // inverts visibility
  // Caption alignment and wrapping (keys text_align, word_wrap).
  void SetTextAlign(Qt::Alignment alignment);
  void SetWordWrap(bool on);

  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  // The action with the button's height and screen position, for menus that open below it.
  RHelpAction FireAction(TControlContext& context) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Alignment FTextAlign = Qt::AlignCenter;
  bool FWordWrap = false;
};

// Flat tool button that can stay pressed (sp_button).
class TSkSpeedButton : public QToolButton, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkSpeedButton(QWidget* parent);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  RHelpAction FireAction(TControlContext& context) override;
  void ShowOrHide();
  void UpdateHint();
  void ToggleDown();
  // Sets the pressed state (key `down`, command spbutton_down); FDownState follows.
  void SetDown(bool down);
  // Group index: buttons of one group release each other (0: none).
  void SetGroupIndex(int group);
  int GroupIndex() const { return FGroupIndex; }
  // Shows the drop-down arrow; the menu (may be null) pops up from it.
  void SetDropDownMenu(QMenu* menu);

  bool FDownState = false;
  std::string FHintDown;
  std::string FHintUp;

 protected:
  void nextCheckState() override;

 private:
  void ReleaseGroupMates();

  int FGroupIndex = 0;
};

// Check box (check_box): fires with "1" or "0"; enables the controls it names.
class TSkCheckBox : public QCheckBox, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkCheckBox(QWidget* parent);
  void AddEnableNames(const std::string& text);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  // Before its command runs, the named controls take the box's state as their enabled state.
  RHelpAction FireAction(TControlContext& context) override;

  std::vector<std::string> FEnableList;  // lower-cased names
};

// Radio button (r_button): its state is read by others; it fires nothing.
class TSkRadioButton : public QRadioButton, public TSkControl {
  Q_OBJECT
 public:
  explicit TSkRadioButton(QWidget* parent);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
};

// Caption alignment of buttons and labels: "left", "right", anything else centred.
Qt::Alignment TextAlignmentOf(const std::string& word);

}  // namespace kv
