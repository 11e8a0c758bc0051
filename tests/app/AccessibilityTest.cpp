// What a screen reader finds in the player: every control made from a
// description carries a name and a role that fits, on the demo course's start
// screen too, and Tab walks the screen in the order the description lists it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStackedWidget>
#include <QTimer>
#include <iostream>
#include <map>
#include <set>

#include "CourseRun.h"
#include "TestSupport.h"
#include "app/uMain.h"
#include "controls/skButtons.h"
#include "controls/skLabels.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "pack/gPack.h"
#include "tutor/Exam.h"
#include "tutor/TutorScreen.h"
#include "util/Messages.h"
#include "viewers/uHTMLEx.h"
#include "util/Cp1251.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// Every check goes through the interface Qt's accessibility layer gives an object, the same one a
// screen reader queries.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The name is what a screen reader announces first; the description is read after it.
QString NameOf(QObject* object) { return Accessible(object)->text(QAccessible::Name); }
QString DescriptionOf(QObject* object) { return Accessible(object)->text(QAccessible::Description); }

// Members are built in order, so the settings and course folders exist before the form, and
// `stract`, declared last, is destroyed before the form it built controls on.
class AccessibleTextTest : public ::testing::Test {
 protected:
  // The description is stored in Windows-1251 as a course file; the relative name "d.txt" is taken
  // against the temporary course folder, which is the program's folder. A second call replaces the
  // earlier stract.
  TSkStract& Build(const std::string& text) {
    course.Write("d.txt", test::W(text));
    stract = std::make_unique<TSkStract>(&form, "d.txt");
    stract->Build();
    return *stract;
  }
  test::TTempConfig config;
  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkForm form;
  std::unique_ptr<TSkStract> stract;
};

TEST_F(AccessibleTextTest, NameIsTheCaptionElseTheHintElseTheObjectName) {
  // The cases show the order tried: the caption without its '&' marker, then the hint, then the
  // object's name; a caption of a lone sign such as "›" or of blanks gives way to the hint.
  TSkStract& built = Build(
      "[w]\ntype=form\ncaption=Окно\n"
      "[b_both]\ntype=button\ncaption=Дальше\nhint=Следующая тема\n"
      "[b_amp]\ntype=button\ncaption=&Печать\n"
      "[b_picture]\ntype=sp_button\nhint=Закладки\n"
      "[b_bare]\ntype=sp_button\n"
      "[b_sign]\ntype=sp_button\ncaption=›\nhint=Следующая тема\n"
      "[b_blank]\ntype=button\ncaption=   \nhint=Выход\n"
      "[l_cut]\ntype=label\nwidth=30\ncut_length=1\ncaption=Очень длинный заголовок главы\n"
      "[l_empty]\ntype=label\nhint=Сколько времени осталось\n"
      "[c_box]\ntype=check_box\n"
      "[p_pic]\ntype=pic\n"
      "[p_hinted]\ntype=pic\nhint=Герб курса\n"
      "[panel1]\ntype=panel\n");
  // Description is the hint text expected as the accessible description; an empty string means
  // none.
  struct TCase {
    const char* Name;
    const char* Spoken;
    const char* Description;
    QAccessible::Role Role;
  };
  const TCase cases[] = {
      {"b_both", "Дальше", "Следующая тема", QAccessible::PushButton},
      {"b_amp", "Печать", "", QAccessible::PushButton},
      {"b_picture", "Закладки", "Закладки", QAccessible::PushButton},
      {"b_bare", "b_bare", "", QAccessible::PushButton},
      {"b_sign", "Следующая тема", "Следующая тема", QAccessible::PushButton},
      {"b_blank", "Выход", "Выход", QAccessible::PushButton},
      {"l_cut", "Очень длинный заголовок главы", "", QAccessible::StaticText},
      {"l_empty", "Сколько времени осталось", "Сколько времени осталось", QAccessible::StaticText},
      {"c_box", "c_box", "", QAccessible::CheckBox},  // a check box shows its name until a caption replaces it
      {"p_pic", "p_pic", "", QAccessible::Graphic},
      {"p_hinted", "Герб курса", "Герб курса", QAccessible::Graphic},
      {"panel1", "panel1", "", QAccessible::Pane},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // GetControl finds the control by its section name in the description.
    QObject* control = built.GetControl(c.Name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(NameOf(control), QString::fromUtf8(c.Spoken));
    EXPECT_EQ(DescriptionOf(control), QString::fromUtf8(c.Description));
    EXPECT_EQ(Accessible(control)->role(), c.Role);
  }
  // The label's shown text is cut to fit, yet its name above is the whole caption, so the name is
  // not read off the screen.
  EXPECT_NE(qobject_cast<TSkLabel*>(built.GetControl("l_cut"))->text(), QString::fromUtf8("Очень длинный заголовок главы"));
  EXPECT_EQ(NameOf(&form), QString::fromUtf8("Окно"));
  EXPECT_EQ(Accessible(&form)->role(), QAccessible::Window);
}

TEST_F(AccessibleTextTest, NameFollowsTheCaptionAndHintAsTheyChange) {
  TSkStract& built = Build(
      "[w]\ntype=form\n"
      "[title]\ntype=label\nhint=Название темы\n"
      "[fav]\ntype=sp_button\nhint_down=Убрать закладку\nhint_up=Поставить закладку\n");
  auto* title = qobject_cast<TSkLabel*>(built.GetControl("title"));
  // SetCaption on a label takes Windows-1251 bytes; clearing it brings back the hint as the name.
  title->SetCaption(Utf8ToCp1251("Вода и её свойства"));
  EXPECT_EQ(NameOf(title), QString::fromUtf8("Вода и её свойства"));
  title->SetCaption("");
  EXPECT_EQ(NameOf(title), QString::fromUtf8("Название темы"));

  auto* fav = qobject_cast<TSkSpeedButton*>(built.GetControl("fav"));
  // A speed button down takes hint_down as its name and description, and up again takes hint_up.
  fav->ToggleDown();
  EXPECT_EQ(NameOf(fav), QString::fromUtf8("Убрать закладку"));
  EXPECT_EQ(DescriptionOf(fav), QString::fromUtf8("Убрать закладку"));
  fav->ToggleDown();
  EXPECT_EQ(NameOf(fav), QString::fromUtf8("Поставить закладку"));

  // The form's caption is given as a QString and its name follows it.
  form.SetCaption(QString::fromUtf8("Поиск"));
  EXPECT_EQ(NameOf(&form), QString::fromUtf8("Поиск"));
}

// The roles a control of each description type may show.
const std::map<std::string, std::set<QAccessible::Role>>& FittingRoles() {
  // Keyed by the description's type; a speed button may also present itself as a menu or split
  // button. A visible control of a type missing here fails the test.
  static const std::map<std::string, std::set<QAccessible::Role>> roles = {
      {"button", {QAccessible::PushButton}},
      {"sp_button", {QAccessible::PushButton, QAccessible::ButtonMenu, QAccessible::ButtonDropDown}},
      {"label", {QAccessible::StaticText}},
      {"combo_box", {QAccessible::ComboBox}},
      {"panel", {QAccessible::Pane}},
      {"parent_panel", {QAccessible::Pane}},
      {"pic", {QAccessible::Graphic}},
      {"gif", {QAccessible::Animation}},
      {"split", {QAccessible::Splitter}},
      {"html", {QAccessible::Pane}},
      {"tree", {QAccessible::Tree}},
  };
  return roles;
}

// Used only for failure messages and the printed screen-reader transcript; a role not listed
// prints as its number.
QString RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Window: return "window";
    case QAccessible::PushButton: return "push button";
    case QAccessible::ButtonMenu: return "menu button";
    case QAccessible::ButtonDropDown: return "split button";
    case QAccessible::StaticText: return "label";
    case QAccessible::ComboBox: return "combo box";
    case QAccessible::Pane: return "panel";
    case QAccessible::Graphic: return "image";
    case QAccessible::Splitter: return "split pane";
    case QAccessible::EditableText: return "text";
    case QAccessible::CheckBox: return "check box";
    default: return QString("role %1").arg(static_cast<int>(role));
  }
}

class DemoStartScreenTest : public ::testing::Test {
 protected:
  // The demo course is opened as the player would open it; a course that cannot be opened stops
  // each test here.
  void SetUp() override { ASSERT_TRUE(course.Open(KV_DEMO_COURSE)); }
  test::TCourseRun course;
  test::TTempConfig config;
  test::TMessageCapture messages;
};

// Every interface under `root`, depth first, as a screen reader walks the tree.
void Walk(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& found) {
  // Depth first, parent before children, so the order matches a screen reader's walk; children Qt
  // gives no interface for are skipped.
  found.push_back(root);
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* child = root->child(i)) Walk(child, found);
}

TEST_F(DemoStartScreenTest, EveryVisibleControlHasANameAndAFittingRole) {
  TfrmMain window;
  window.show();
  QApplication::processEvents();
  // Only visible widgets registered from the start screen's description are checked; more than a
  // hundred shows the screen was really built.
  const TSkStract& start = *window.StractMain();
  std::map<QObject*, const TSkStract::TRegistered*> made;
  for (const TSkStract::TRegistered& entry : start.Objects())
    if (auto* widget = qobject_cast<QWidget*>(entry.Object); widget && widget->isVisible()) made[widget] = &entry;
  ASSERT_GT(made.size(), 100u);

  std::vector<QAccessibleInterface*> tree;
  Walk(Accessible(&window), tree);
  EXPECT_EQ(tree.front()->role(), QAccessible::Window);
  EXPECT_FALSE(tree.front()->text(QAccessible::Name).isEmpty());
  std::set<QObject*> reached;
  for (QAccessibleInterface* node : tree) {
    // Nodes that belong to no description control, such as a view's inner parts, are passed over.
    const auto entry = made.find(node->object());
    if (entry == made.end()) continue;
    reached.insert(node->object());
    SCOPED_TRACE(entry->second->Name);
    EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty());
    EXPECT_FALSE(node->state().invisible);
    const auto fitting = FittingRoles().find(entry->second->Type);
    ASSERT_NE(fitting, FittingRoles().end()) << entry->second->Type;
    EXPECT_TRUE(fitting->second.count(node->role())) << RoleName(node->role()).toStdString();
  }
  // Equal sizes mean every visible control was reached somewhere in the accessible tree, not
  // hidden from a screen reader.
  EXPECT_EQ(reached.size(), made.size());
  // Loading the demo start screen must show no message at all.
  EXPECT_TRUE(messages.Messages.empty());
}

// The description's control that `widget` is or is a part of (a page view's text).
QWidget* ControlOf(QWidget* widget, const std::set<QObject*>& controls) {
  while (widget && !controls.count(widget)) widget = widget->parentWidget();
  // Null when neither the widget nor any parent is a registered control.
  return widget;
}

TEST_F(DemoStartScreenTest, TabFollowsTheDescriptionAndAScreenReaderHasSomethingToSay) {
  TfrmMain window;
  window.show();
  // Focus is only given inside an active window, so the window is activated before the first
  // control takes focus.
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  std::set<QObject*> controls;
  for (const TSkStract::TRegistered& entry : window.StractMain()->Objects()) controls.insert(entry.Object);
  // The banner is the first control the description lists, so the round starts and ends there.
  auto* first = qobject_cast<QWidget*>(window.StractMain()->GetControl("header_class"));
  first->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(first->hasFocus());

  // Round the window once; a page view takes Tab from link to link before it lets go.
  std::vector<QWidget*> reached{first};
  // While `reached` holds description controls, this keeps the widget that really had focus, which
  // may be a part inside a control.
  std::vector<QWidget*> focused{first};  // what a screen reader is told has the focus
  // The cap of 300 presses ends the loop if Tab never comes back to the banner; the list compare
  // below then fails.
  for (int presses = 0; presses < 300; ++presses) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    QApplication::processEvents();
    QWidget* control = ControlOf(QApplication::focusWidget(), controls);
    if (control == first) break;
    // A press that stays in the same control, as between a page view's links, or lands outside any
    // control, adds nothing.
    if (!control || control == reached.back()) continue;
    reached.push_back(control);
    focused.push_back(QApplication::focusWidget());
  }
  std::vector<std::string> names;
  for (QWidget* control : reached) names.push_back(control->objectName().toStdString());
  // The sections' order in struct_main.txt: the banner, the toolbar, the
  // sidebar, the welcome card and the chapters in the middle, the facts on the right.
  const std::vector<std::string> listed = {
      "header_class", "sb_contents", "sb_hpora", "sb_exam", "sb_find", "sb_help", "sb_more",
      "but_teor", "but_hpora", "but_examen", "but_find", "but_about", "but_exit",
      "but_start", "ch1_open", "ch2_open", "ch3_open", "ch4_open", "ch5_open", "glossary_open", "facts_page"};
  // The order must match the description exactly; a missing, extra or swapped control fails here.
  EXPECT_EQ(names, listed);

  // What a screen reader says, control by control as Tab reaches them.
  std::cout << "Window: " << NameOf(&window).toStdString() << "\n";
  // The transcript is printed for a person to read; only a name that is not blank is checked.
  for (QWidget* part : focused) {
    QAccessibleInterface* node = Accessible(part);
    const QString description = node->text(QAccessible::Description);
    EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty()) << part->objectName().toStdString();
    const QString name = node->text(QAccessible::Name);
    // A description that repeats the name is not read twice.
    const bool repeats = description.isEmpty() || description == name;
    // A button named "Дальше" with the hint "Следующая тема" prints as "push button: Дальше —
    // Следующая тема".
    std::cout << "  " << RoleName(node->role()).toStdString() << ": " << name.toStdString()
              << (repeats ? "" : " — " + description.toStdString()) << "\n";
  }
}

// The tutor screen's keys press its buttons as the mouse would: a key whose
// button the screen hides or disables does nothing.
TEST_F(DemoStartScreenTest, TheTutorScreensKeysPressItsButtons) {
  std::vector<std::string> questions;
  // Every question is recorded and answered with true, so breaking off the exam goes ahead without
  // a dialog.
  const TQuestionSink oldQuestions = SetQuestionSink([&](const std::string& question) {
    questions.push_back(question);
    return true;
  });
  TfrmMain window;
  window.show();
  QApplication::setActiveWindow(&window);
  // The command switches the main window to the tutor screen its keys are sent to.
  window.StractMain()->RunCommandString("show_teor");
  QApplication::processEvents();
  auto spButton = [&](const char* name) { return window.StractShow()->GetSpButton(name); };
  struct TStep {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Pressed;  // the mode button down after the key ("" when not looked at)
    bool ExamRunning;
    std::size_t Questions;  // asked so far
  };
  // The steps are Alt+2 to the dictionary mode, Alt+3 to the exam mode, F5 to start the exam,
  // Alt+1 and Escape ignored while it runs, F8 to break it off after one question, then Alt+1 back
  // to the textbook.
  const TStep steps[] = {
      {Qt::Key_2, Qt::AltModifier, "but_hpora", false, 0},
      {Qt::Key_3, Qt::AltModifier, "but_examen", false, 0},
      {Qt::Key_F5, Qt::NoModifier, "", true, 0},
      // During the exam the modes and the way home are disabled: no key leaves it.
      {Qt::Key_1, Qt::AltModifier, "but_examen", true, 0},
      {Qt::Key_Escape, Qt::NoModifier, "", true, 0},
      // Breaking the exam off asks first, as a click does.
      {Qt::Key_F8, Qt::NoModifier, "", false, 1},
      {Qt::Key_1, Qt::AltModifier, "but_info", false, 1},
  };
  for (const TStep& step : steps) {
    // Each failure is labelled with the key pressed, such as "Alt+2".
    SCOPED_TRACE(QKeySequence(step.Key | step.Modifiers).toString().toStdString());
    QKeyEvent press(QEvent::KeyPress, step.Key, step.Modifiers);
    // The key goes where a user's key would, the focused widget, or the window when nothing has
    // focus.
    QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &press);
    // The exam's buttons show once its page has loaded.
    for (QElapsedTimer waited; !waited.isValid() || (THtmlEx::Loading() && waited.elapsed() < 10000);) {
      // The timer starts on the first pass, so events are always processed once; the loop then
      // waits while a page loads, for at most 10 seconds.
      if (!waited.isValid()) waited.start();
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (*step.Pressed) {
      EXPECT_TRUE(spButton(step.Pressed)->isChecked());
    }
    EXPECT_EQ(window.Exam().Running(), step.ExamRunning);
    EXPECT_EQ(questions.size(), step.Questions);
    // The notebook page shown must be the one the tutor screen's description names as current
    // after every key.
    EXPECT_EQ(window.Notebook()->currentIndex(), window.StractShow()->PageIndex());
  }
  // The window's timer is stopped and the previous question sink restored while the recorded
  // questions still exist.
  window.Timer().stop();
  SetQuestionSink(oldQuestions);
}

}  // namespace
}  // namespace kv
