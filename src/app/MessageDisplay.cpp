#include "MessageDisplay.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <cstdio>

#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "util/Cp1251.h"
#include "util/Messages.h"

namespace kv {
namespace {

// Narrower boxes get their title cut by the window frame («К...ь») and wrap
// a short sentence into a column of words.
constexpr int kBoxMinWidth = 380;

std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

// The window a box must cover. A window that stays on top of all others (the
// splash while a description is built) comes first: a box below it would
// leave the program looking frozen. Then whatever the user works in.
QWidget* FrontWindow() {
  QWidget* visible = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    const bool ownsBoxes = type == Qt::Window || type == Qt::Dialog || type == Qt::SplashScreen;
    if (!window->isVisible() || !ownsBoxes) continue;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return window;
    if (!visible) visible = window;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return visible;
}

// A box in front of every window of the player, titled with its name, wide
// enough for that title (Qt wraps a long text at words itself), its text shown
// as it stands: a course's text that looks like HTML is no markup here.
QMessageBox* NewFrontBox(const std::string& text, QMessageBox::Icon icon) {
  QWidget* owner = FrontWindow();
  auto* box = new QMessageBox(icon, QApplication::applicationDisplayName(), QString(), QMessageBox::NoButton, owner);
  box->setTextFormat(Qt::PlainText);
  box->setText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(kBoxMinWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
  if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
  return box;
}

// Shows the box modally, raised and active, and returns the button chosen.
QMessageBox::StandardButton RunInFront(QMessageBox* box) {
  // The owner may go while the box waits (a splash closed behind it), and the box with it.
  const QPointer<QMessageBox> alive(box);
  box->show();
  box->raise();
  box->activateWindow();
  box->exec();
  if (!alive) return QMessageBox::NoButton;
  const QMessageBox::StandardButton chosen = box->standardButton(box->clickedButton());
  delete box;
  return chosen;
}

}  // namespace

const std::vector<std::string>& ShownMessages() { return Shown(); }

void RecordShown(const std::string& text) {
  Shown().push_back(text);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

void InstallMessageDisplay(bool unattended) {
  if (unattended) {
    SetMessageSink([](const std::string& text) {
      Shown().push_back(Cp1251ToUtf8(text));
      std::fprintf(stderr, "message: %s\n", Shown().back().c_str());
      std::fflush(stderr);
    });
    return;
  }
  SetMessageSink([](const std::string& text) {
    Shown().push_back(Cp1251ToUtf8(text));
    QMessageBox* box = NewFrontBox(text, QMessageBox::Information);
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(Tr("MessageDisplay", "ОК"));
    RunInFront(box);
  });
  SetQuestionSink([](const std::string& question) {
    Shown().push_back("question: " + Cp1251ToUtf8(question));
    QMessageBox* box = NewFrontBox(question, QMessageBox::Question);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The user's answers in the player's words, whatever translations Qt finds.
    box->button(QMessageBox::Yes)->setText(Tr("MessageDisplay", "Да"));
    box->button(QMessageBox::No)->setText(Tr("MessageDisplay", "Нет"));
    box->setDefaultButton(QMessageBox::No);
    return RunInFront(box) == QMessageBox::Yes;
  });
}

}  // namespace kv
