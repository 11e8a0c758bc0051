// Message boxes for a person at the screen: in front, readable, plain.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "TestSupport.h"
#include "app/MessageDisplay.h"
#include "util/Messages.h"

namespace kv {
namespace {

// What the open box looked like, and which button the test pressed.
struct TSeenBox {
  QWidget* Owner = nullptr;
  bool OnTop = false;
  bool Active = false;
  std::string Title;  // UTF-8
  std::string Text;
  bool Plain = false;  // no markup in it is obeyed
  int Width = 0;
  std::string Buttons;  // their captions, in order
};

// Runs `show` with the interactive display installed; when a box opens, notes
// how it looks and presses `answer`.
TSeenBox WatchBox(const std::function<void()>& show, QMessageBox::StandardButton answer = QMessageBox::Ok) {
  TSeenBox seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QApplication::processEvents();  // the window system's answer to the activation
    const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
    seen = {box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), box->isActiveWindow(),
            box->windowTitle().toStdString(), label->text().toStdString(), label->textFormat() == Qt::PlainText,
            box->width()};
    for (const QAbstractButton* button : box->buttons()) seen.Buttons += button->text().toStdString() + ";";
    box->button(answer)->click();
  });
  const TMessageSink oldMessages = SetMessageSink({});
  const TQuestionSink oldQuestions = SetQuestionSink({});
  InstallMessageDisplay(false);
  show();
  SetMessageSink(oldMessages);
  SetQuestionSink(oldQuestions);
  return seen;
}

class MessageDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { QApplication::setApplicationDisplayName(QString::fromUtf8("Кварнель")); }
};

TEST_F(MessageDisplayTest, ABoxCoversTheSplashOrTheActiveWindow) {
  for (const Qt::WindowFlags flags : {Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
                                      Qt::WindowFlags(Qt::Window)}) {
    QWidget window(nullptr, flags);
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    const TSeenBox seen = WatchBox([] { ShowMessage(test::W("Ошибка в описании")); });
    EXPECT_EQ(seen.Owner, &window);
    // Only a box over a window that stays on top must stay on top itself.
    EXPECT_EQ(seen.OnTop, flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(seen.Active);
  }
}

TEST_F(MessageDisplayTest, ABoxIsWideEnoughForItsTitleAndShowsTheTextAsItStands) {
  const TSeenBox seen = WatchBox([] { ShowMessage(test::W("<b>Не найден файл</b> \r\ncontent\\a.htm")); });
  EXPECT_EQ(seen.Title, "Кварнель");
  EXPECT_GE(seen.Width, 380);
  EXPECT_EQ(seen.Text, "<b>Не найден файл</b> \ncontent\\a.htm");
  EXPECT_TRUE(seen.Plain);
  EXPECT_EQ(seen.Buttons, "ОК;");
  EXPECT_EQ(ShownMessages().back(), "<b>Не найден файл</b> \r\ncontent\\a.htm");
}

TEST_F(MessageDisplayTest, AQuestionIsAnsweredInABox) {
  for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
    bool yes = answer == QMessageBox::No;
    const TSeenBox seen = WatchBox([&] { yes = AskUser(test::W("Выйти без оценки?")); }, answer);
    EXPECT_EQ(seen.Text, "Выйти без оценки?");
    EXPECT_EQ(seen.Buttons, "Да;Нет;");
    EXPECT_EQ(yes, answer == QMessageBox::Yes);
  }
}

}  // namespace
}  // namespace kv
