#include "PrintStatusForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/Messages.h"

namespace kv {

TPrnStatusForm::TPrnStatusForm(QWidget* owner) : TSkForm(owner) {
  SetHideCaption(false);
  SetDialog(true);
  // The job ends the window: it is not closed under a running job.
  FEscClose = false;
  SetCaption(ToQString(Utf8ToCp1251("Статус")));
  auto* body = new QWidget(ClientArea());
  body->setObjectName("status_body");
  body->setFixedSize(245, 94);
  ClientArea()->layout()->addWidget(body);
  // The work starts by formatting: that is what the line says until the first page is told.
  FStatusLabel = new QLabel(ToQString(Utf8ToCp1251("Форматирование")), body);
  FStatusLabel->setObjectName("status_line");
  FStatusLabel->setGeometry(8, 24, 229, 18);
  FStatusLabel->setAlignment(Qt::AlignCenter);
  FCancelButton = new QPushButton(ToQString(Utf8ToCp1251("Отмена")), body);
  FCancelButton->setObjectName("CancelButton");
  FCancelButton->setProperty("theme", "default");
  FCancelButton->setGeometry(85, 56, 75, 28);
  connect(FCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
  adjustSize();
}

std::function<void(TPrnStatusForm&)>& TPrnStatusForm::OnJobStart() {
  static std::function<void(TPrnStatusForm&)> hook;
  return hook;
}

QString TPrnStatusForm::StatusText() const { return FStatusLabel->text(); }

bool TPrnStatusForm::PageEvent(int page) {
  if (FCancelled) return false;
  FStatusLabel->setText(ToQString(page != 0 ? Utf8ToCp1251("Номер страницы ") + std::to_string(page)
                                            : Utf8ToCp1251("Форматирование")));
  FStatusLabel->repaint();
  // The cancel button is pressed between pages.
  QApplication::processEvents();
  return !FCancelled;
}

void TPrnStatusForm::Run(const std::function<void(const TPageEvent&)>& job) {
  // The user reaches nothing else while the job runs. An unattended run
  // leaves the window without modality: its script would take a modal
  // window for one to act on, and the job ends the window by itself.
  if (!AnswersScripted()) setWindowModality(Qt::ApplicationModal);
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  QApplication::processEvents();
  if (OnJobStart()) OnJobStart()(*this);
  job([this](int page) { return PageEvent(page); });
  hide();
}

bool TPrnStatusForm::RunLayout(TMetaFilePrinter& printer, const THtmlEx& view, double printScale,
                               const TPageHeader& header) {
  bool complete = true;
  Run([&](const TPageEvent& onPage) { complete = printer.LayOut(view, printScale, header, onPage); });
  return FCancelled || !complete;
}

std::string TPrnStatusForm::RunPrint(TMetaFilePrinter& printer, const std::vector<int>& pages,
                                     const std::string& file, bool& cancelled) {
  std::string error;
  Run([&](const TPageEvent& onPage) { error = printer.Print(pages, onPage, file); });
  cancelled = FCancelled;
  return error;
}

}  // namespace kv
