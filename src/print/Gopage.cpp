/*
 * Builds the go-to-page dialog with fixed geometry and watches its spin box, selecting the number
 * on focus and taking Enter as Ok. Ask returns the chosen page. AskGoToPage shows the dialog, or
 * in a scripted run reads the answer instead.
 */
#include "Gopage.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>

#include "PageRange.h"

#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/Messages.h"

namespace kv {
namespace {

// These are the result codes the buttons pass to CloseWithResult; Ask compares ShowModal's result
// against kOk.
constexpr int kOk = 1;
constexpr int kCancel = 2;

}  // namespace

TGoPageForm::TGoPageForm(QWidget* owner, int current, int count) : TfrmFORM(owner) {
  SetHideCaption(false);
  SetDialog(true);
  const QString title = ToQString(Utf8ToCp1251("Перейти на страницу"));
  SetCaption(title);
  auto* body = new QWidget(ClientArea());
  body->setObjectName("goto_body");
  body->setFixedSize(231, 138);
  ClientArea()->layout()->addWidget(body);
  QFont bold = body->font();
  bold.setBold(true);
  auto* message = new QLabel(title, body);
  message->setObjectName("lbIMessage");
  message->setFont(bold);
  message->setAlignment(Qt::AlignCenter);
  message->setGeometry(8, 8, 217, 18);
  auto* group = new QGroupBox(body);
  group->setObjectName("GroupBox");
  group->setGeometry(8, 32, 217, 65);
  FPageNum = new QSpinBox(group);
  FPageNum->setObjectName("PageNum");
  FPageNum->setFont(bold);
  // With no pages the range is still 1..1, and the start is held inside the range: current 0 with
  // 5 pages starts at 1.
  FPageNum->setRange(1, std::max(count, 1));
  FPageNum->setValue(std::clamp(current, 1, std::max(count, 1)));
  FPageNum->setGeometry(62, 18, 93, 30);
  FPageNum->installEventFilter(this);
  FOkButton = new QPushButton(QStringLiteral("Ok"), body);
  FOkButton->setObjectName("OKBtn");
  FOkButton->setProperty("theme", "default");
  FOkButton->setGeometry(36, 104, 75, 28);
  auto* cancel = new QPushButton(ToQString(Utf8ToCp1251("Отмена")), body);
  cancel->setObjectName("CancelBtn");
  cancel->setProperty("theme", "default");
  cancel->setGeometry(120, 104, 75, 28);
  connect(FOkButton, &QPushButton::clicked, this, [this] { CloseWithResult(kOk); });
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWithResult(kCancel); });
  adjustSize();
}

bool TGoPageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FPageNum && event->type() == QEvent::FocusIn)
    // Selected once the focus has settled: the box selects on its own first.
    QTimer::singleShot(0, FPageNum, [box = FPageNum] { box->selectAll(); });
  if (watched == FPageNum && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Returning true keeps the key from the box, so the press is handled once, through the same
      // path as the button.
      FOkButton->click();
      return true;
    }
  }
  return TfrmFORM::eventFilter(watched, event);
}

std::optional<int> TGoPageForm::Ask() {
  FPageNum->setFocus();
  // Escape closes the dialog without a result: that is a cancel too.
  if (ShowModal() != kOk) return std::nullopt;
  // Commits text that was typed but not yet taken into the value, so a number typed and then
  // confirmed counts.
  FPageNum->interpretText();
  return FPageNum->value();
}

std::optional<int> AskGoToPage(QWidget* owner, int current, int count) {
  // With no pages there is nothing to go to, and no dialog is shown.
  if (count < 1) return std::nullopt;
  if (AnswersScripted()) {
    const std::optional<std::string> answer = ScriptedAnswer(Utf8ToCp1251("Перейти на страницу"));
    const std::optional<int> page = answer ? PageNumberOf(*answer) : std::nullopt;
    if (!page) return std::nullopt;
    // A scripted "12" with 5 pages gives 5, and "0" gives 1.
    return std::clamp(*page, 1, count);
  }
  TGoPageForm dialog(owner, current, count);
  return dialog.Ask();
}

}  // namespace kv
