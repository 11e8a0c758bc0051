/*
 * Drives TSkForm through its public members and Qt events: hot keys from the FHotKeys table,
 * Escape closing, key routing past a focused line edit, context help, and the frame flags and
 * resize or maximise behaviour. Actions are caught through the form's Action signal. Each test
 * builds its own form and shows it before sending keys or mouse events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "form/skForm.h"

namespace kv {

TEST(SkinnedForm, HotKeysRunBeforeEscapeClosesTheForm) {
  TSkForm form;
  std::vector<std::string> ran;
  // Each entry registered as "keys*text" emits Action with that text when its keys are pressed.
  QObject::connect(&form, &TSkForm::Action, [&](const RHelpAction& action) { ran.push_back(action.Text); });
  form.FHotKeys.RegisterHotKey(-1, "Escape*on_escape");
  form.FHotKeys.RegisterHotKey(-1, "Ctrl+F*find");
  form.show();
  form.FEscClose = true;
  EXPECT_TRUE(form.HandleKey(Qt::Key_F, Qt::ControlModifier));
  // Escape first runs its own table entry, then closes the form because FEscClose is set.
  EXPECT_TRUE(form.HandleKey(Qt::Key_Escape, Qt::NoModifier));
  EXPECT_EQ(ran, (std::vector<std::string>{"find", "on_escape"}));
  EXPECT_FALSE(form.isVisible());
  // Only exactly Ctrl+Alt+Q restarts the player.
  EXPECT_FALSE(form.HandleKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
  EXPECT_FALSE(form.HandleKey(Qt::Key_F, Qt::NoModifier));
}

TEST(SkinnedForm, KeysReachTheTableBeforeTheFocusedControl) {
  TSkForm form;
  auto* edit = new QLineEdit(form.ClientArea());
  std::vector<std::string> ran;
  QObject::connect(&form, &TSkForm::Action, [&](const RHelpAction& action) { ran.push_back(action.Text); });
  form.FHotKeys.RegisterHotKey(-1, "Ctrl+A*select_page");
  form.show();
  edit->setText("text");
  edit->setFocus();
  // The form is made the active window so that the key sent to the edit goes through the form's
  // key handling.
  QApplication::setActiveWindow(&form);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  // The key goes straight to the focused edit, yet the table's Ctrl+A runs instead of the edit's
  // select-all.
  QApplication::sendEvent(edit, &press);
  EXPECT_EQ(ran, (std::vector<std::string>{"select_page"}));
  EXPECT_FALSE(edit->hasSelectedText());  // the edit box never saw the key
}

// A field of a page keeps its editing keys; the window's other keys still run.
TEST(SkinnedForm, APageFieldKeepsItsEditingKeys) {
  TSkForm form;
  auto* field = new QLineEdit(form.ClientArea());
  // The kvEditKeys property marks the field as keeping its own editing keys.
  field->setProperty("kvEditKeys", true);
  std::vector<std::string> ran;
  QObject::connect(&form, &TSkForm::Action, [&](const RHelpAction& action) { ran.push_back(action.Text); });
  form.FHotKeys.RegisterHotKey(-1, "Ctrl+A*select_page");
  form.FHotKeys.RegisterHotKey(-1, "Ctrl+F*find");
  form.FHotKeys.RegisterHotKey(-1, "Left*previous");
  form.show();
  field->setText("answer");
  field->setFocus();
  QApplication::setActiveWindow(&form);
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(field, &event);
  };
  press(Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A selects the field's text, and select_page does not run.
  EXPECT_EQ(field->selectedText(), "answer");
  press(Qt::Key_Left, Qt::NoModifier);
  // The cursor moves from the end of "answer" (6) to 5, so Left reached the field and not the
  // table's previous entry.
  EXPECT_EQ(field->cursorPosition(), 5);
  press(Qt::Key_F, Qt::ControlModifier);
  // Ctrl+F is not an editing key, so the table still runs find while the field has focus.
  EXPECT_EQ(ran, (std::vector<std::string>{"find"}));
}

TEST(SkinnedForm, ContextHelpRunsTheHelpCommandAtTheMouse) {
  TSkForm form;
  RHelpAction seen;
  QObject::connect(&form, &TSkForm::Action, [&](const RHelpAction& action) { seen = action; });
  form.FHelpCommand = "help*course.chm";
  form.RunHelp(QPoint(120, 80));
  // With context help off, RunHelp emits nothing, so seen keeps its default empty text.
  EXPECT_TRUE(seen.Text.empty());  // context help is off
  form.SetContextHelp(true);
  form.RunHelp(QPoint(120, 80));
  EXPECT_EQ(seen.Text, "help*course.chm");
  EXPECT_EQ(seen.X, 120);
  EXPECT_EQ(seen.Y, 80);
  // The point given to RunHelp becomes X and Y of the action, with a Height of 0.
  EXPECT_EQ(seen.Height, 0);
}

TEST(SkinnedForm, DialogAndSizeKeysSetTheFrame) {
  TSkForm form;
  form.SetDialog(true);
  EXPECT_TRUE(form.FEscClose);
  EXPECT_FALSE(form.FSizeable);
  // SetSizeable after SetDialog turns resizing back on and leaves FEscClose as the dialog set it.
  form.SetSizeable(true);  // dialog, then size: resizable again, Escape still closes
  EXPECT_TRUE(form.FSizeable);
  EXPECT_TRUE(form.FEscClose);
}

TEST(SkinnedForm, SizeableWindowsResizeByTheirEdgesAndMaximiseByTheCaption) {
  TSkForm form;
  form.SetHideCaption(false);
  form.resize(400, 300);
  form.show();
  QApplication::processEvents();
  // The grip at the lower right corner: a window system that does not resize
  // the window itself (offscreen) leaves the drag to the grip.
  QWidget* corner = form.childAt(form.width() - 2, form.height() - 2);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->objectName(), "resize_grip");
  const QPoint start = corner->mapToGlobal(QPoint(1, 1));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(corner, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(51, 31), QPointF(start + QPoint(50, 30)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(corner, &move);
  EXPECT_EQ(form.size(), QSize(450, 330));
  // A double-click on the caption strip maximises, another restores.
  QWidget* strip = form.findChild<QWidget*>("caption_strip");
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(30, 10), QPointF(strip->mapToGlobal(QPoint(30, 10))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip, &twice);
  EXPECT_TRUE(form.IsMaximised());
  // Not sizeable: no grips, no maximising.
  form.showNormal();
  // A dialog is not sizeable, so the corner holds no grip and the same double-click no longer
  // maximises.
  form.SetDialog(true);
  EXPECT_EQ(form.childAt(form.width() - 2, form.height() - 2)->objectName() == "resize_grip", false);
  QApplication::sendEvent(strip, &twice);
  EXPECT_FALSE(form.IsMaximised());
}

}  // namespace kv
