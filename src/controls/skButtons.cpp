#include "skButtons.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

#include "platform/TextCodec.h"
#include "platform/skValues.h"
#include "skPopMenu.h"
#include "skTree.h"
#include "util/Cp1251.h"
#include "util/skUtils.h"
#include "util/uUtils.h"

namespace kv {

Qt::Alignment TextAlignmentOf(const std::string& word) {
  switch (AlignmentOf(word)) {
    case TAlignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::Center: break;
  }
  return Qt::AlignCenter;
}

// --- TSkButton -----------------------------------------------------------

TSkButton::TSkButton(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::StrongFocus); }

// A control counts as shown unless it was hidden: one on a form that is not on
// screen yet is not hidden, so the first call hides it.
void TSkButton::ShowOrHide() { setVisible(isHidden()); }

bool TSkButton::ApplyKey(const std::string& key, const std::string& value, TControlContext&) {
  if (key == "caption") setText(ToQString(value));
  else if (key == "text_align") SetTextAlign(TextAlignmentOf(value));
  else if (key == "word_wrap") SetWordWrap(ParseBool(value, false));
  else if (key == "transparent") setFlat(ParseBool(value, true));
  else if (key == "font") ApplyFont(this, value);
  else return false;
  return true;
}

RHelpAction TSkButton::FireAction(TControlContext&) { return ActionAt(FAction, this); }

void TSkButton::SetTextAlign(Qt::Alignment alignment) {
  FTextAlign = alignment;
  update();
}

void TSkButton::SetWordWrap(bool on) {
  FWordWrap = on;
  update();
}

void TSkButton::paintEvent(QPaintEvent* event) {
  // Styles draw a push button's caption centred on one line; any other layout
  // is drawn here over the button as the style draws it without a caption.
  if (FTextAlign == Qt::AlignCenter && !FWordWrap) return QPushButton::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = std::exchange(option.text, QString());
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (option.state & (QStyle::State_Sunken | QStyle::State_On))
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  int flags = static_cast<int>(FTextAlign) | Qt::TextShowMnemonic;
  if (!(FTextAlign & Qt::AlignVertical_Mask)) flags |= Qt::AlignVCenter;
  if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) flags |= Qt::TextHideMnemonic;
  if (FWordWrap) flags |= Qt::TextWordWrap;
  painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

// --- TSkSpeedButton ------------------------------------------------------

TSkSpeedButton::TSkSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  // Checkable once it can stay pressed (grouped, or latched by SetDown), so
  // that a plain one is a push button to screen readers, not a check box;
  // nextCheckState decides what a click does to that state.
  connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
    if (checked) ReleaseGroupMates();
  });
}

bool TSkSpeedButton::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "caption") setText(ToQString(value));
  else if (key == "hint_down") FHintDown = value;
  else if (key == "hint_up") FHintUp = value;
  else if (key == "group") SetGroupIndex(StrToInt(value));
  else if (key == "down") SetDown(ParseBool(value, false));
  else if (key == "menu") SetDropDownMenu(context.Find<TSkPopMenu>(value));
  // The tree these keys name takes the button as its next or previous one.
  else if (key == "but_next_tree" || key == "but_prev_tree") {
    if (auto* tree = qobject_cast<TSkTree*>(context.FindOfType("tree", value))) {
      (key == "but_next_tree" ? tree->FNextButton : tree->FPrevButton) = this;
      tree->UpdateButtons();
    }
  }
  else if (key == "transparent") setAutoRaise(ParseBool(value, true));
  else if (key == "font") ApplyFont(this, value);
  else return false;
  return true;
}

RHelpAction TSkSpeedButton::FireAction(TControlContext&) { return ActionAt(FAction, this); }

void TSkSpeedButton::ShowOrHide() { setVisible(isHidden()); }

void TSkSpeedButton::UpdateHint() {
  if (!FHintDown.empty() && isChecked()) return setToolTip(ToQString(FHintDown));
  if (!FHintUp.empty() && !isChecked()) setToolTip(ToQString(FHintUp));
}

void TSkSpeedButton::ToggleDown() {
  SetDown(!FDownState);
  UpdateHint();
}

void TSkSpeedButton::SetDown(bool down) {
  if (down) setCheckable(true);
  setChecked(down);
  FDownState = isChecked();
}

void TSkSpeedButton::SetGroupIndex(int group) {
  FGroupIndex = group;
  if (group != 0) setCheckable(true);
}

void TSkSpeedButton::SetDropDownMenu(QMenu* menu) {
  // The arrow belongs to the popup mode, so it shows even without a menu.
  setPopupMode(QToolButton::MenuButtonPopup);
  setMenu(menu);
}

void TSkSpeedButton::nextCheckState() {
  // A grouped button behaves as a radio button: a click presses it, and only
  // another member of its group releases it. An ungrouped button is a plain
  // tool button to the user: only SetDown and ToggleDown latch or release it.
  if (FGroupIndex == 0 || isChecked()) return;
  setChecked(true);
}

void TSkSpeedButton::ReleaseGroupMates() {
  if (FGroupIndex == 0 || !parentWidget()) return;
  for (TSkSpeedButton* mate : parentWidget()->findChildren<TSkSpeedButton*>(Qt::FindDirectChildrenOnly))
    if (mate != this && mate->FGroupIndex == FGroupIndex) mate->setChecked(false);
}

// --- TSkCheckBox ---------------------------------------------------------

TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void TSkCheckBox::AddEnableNames(const std::string& text) {
  std::string rest = text;
  bool more = true;
  while (more) {
    more = rest.find(';') != std::string::npos;
    FEnableList.push_back(LowerCase(SplitFirst(rest, ";")));
  }
}

bool TSkCheckBox::ApplyKey(const std::string& key, const std::string& value, TControlContext&) {
  if (key == "caption") setText(ToQString(value));
  else if (key == "check") setChecked(ParseBool(value, false));
  else if (key == "enable_control") AddEnableNames(value);
  else return false;
  return true;
}

RHelpAction TSkCheckBox::FireAction(TControlContext& context) {
  for (const std::string& controlName : FEnableList) {
    if (auto* control = qobject_cast<QWidget*>(context.FindAny(controlName))) control->setEnabled(isChecked());
    else
      context.ReportError(Utf8ToCp1251("Проверте параметр enable_control для чекьокса ") + FromQString(objectName()));
  }
  return {InsertArgument(FAction, isChecked() ? "1" : "0", true)};
}

// --- TSkRadioButton ------------------------------------------------------

TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent) { setFocusPolicy(Qt::StrongFocus); }

bool TSkRadioButton::ApplyKey(const std::string& key, const std::string& value, TControlContext&) {
  if (key == "caption") setText(ToQString(value));
  else if (key == "check") setChecked(ParseBool(value, false));
  else return false;
  return true;
}

}  // namespace kv
