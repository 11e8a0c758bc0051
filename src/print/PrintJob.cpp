#include "PrintJob.h"

#include <QDir>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "MetaFilePrinter.h"
#include "PrintStatusForm.h"
#include "platform/SaveDialog.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "util/FillArgs.h"
#include "util/Messages.h"

namespace kv {
namespace {

// The PDF file a job goes to: the run's --print-to file, the script's
// answer, or the one the user names; none when the user cancels.
std::optional<std::string> PdfFile(QWidget* owner) {
  if (!PrintToFile().empty()) return PrintToFile();
  const std::optional<QString> file =
      AskSaveFile(owner, TrText("Print", "Сохранить страницы в файл PDF"), QDir::home().filePath(QStringLiteral("print.pdf")),
                  QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
  if (!file) return std::nullopt;
  return QDir::toNativeSeparators(*file).toLocal8Bit().toStdString();
}

// `named`: the PDF file the script already gave in place of a range.
void PrintPages(QWidget* owner, TMetaFilePrinter& printer, const std::vector<int>& pages,
                const std::optional<std::string>& named = std::nullopt) {
  if (pages.empty()) return ShowMessage(TrText("Print", "Нет страниц для печати."));
  std::string file;
  if (printer.ToFile()) {
    const std::optional<std::string> chosen = named ? named : PdfFile(owner);
    if (!chosen) return;
    file = *chosen;
  }
  TPrnStatusForm status(owner);
  bool cancelled = false;
  const std::string error = status.RunPrint(printer, pages, file, cancelled);
  if (!error.empty()) ShowMessage(error);
}

// The range a person or the script chose: none when cancelled. A script
// that gives no range but a file name (the PDF to write) prints all pages
// there: `named` receives it.
std::optional<TPageSpan> ChosenSpan(QWidget* owner, TMetaFilePrinter& printer, std::optional<std::string>& named) {
  const int count = printer.PageCount();
  const TPageSpan all{1, count};
  const std::string question = TrText("Print", "Какие страницы напечатать (например, 2-5)");
  if (AnswersScripted()) {
    const std::optional<std::string> answer = ScriptedAnswer(question);
    if (!answer) return all;
    if (const std::optional<TPageSpan> span = PageSpanOf(*answer)) return span;
    if (printer.ToFile() && PrintToFile().empty() && !answer->empty()) named = answer;
    return all;
  }
  if (printer.ToFile()) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner, Tr("Print", "Печать"), ToQString(question) + ":", QLineEdit::Normal,
                              QStringLiteral("1-%1").arg(count), &ok);
    if (!ok) return std::nullopt;
    return PageSpanOf(FromQString(text)).value_or(all);
  }
  QPrintDialog dialog(&printer.Printer(), owner);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, count);
  dialog.setFromTo(1, count);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (dialog.printRange() != QAbstractPrintDialog::PageRange) return all;
  return TPageSpan{dialog.fromPage(), dialog.toPage()};
}

}  // namespace

bool PrinterMissing(const std::string& message) {
  if (!QPrinterInfo::defaultPrinterName().isEmpty()) return false;
  QPrinter pdf;
  pdf.setOutputFormat(QPrinter::PdfFormat);
  if (pdf.isValid()) return false;
  if (!message.empty()) ShowMessage(message);
  return true;
}

void PrintWithDialog(QWidget* owner, TMetaFilePrinter& printer) {
  std::optional<std::string> named;
  const std::optional<TPageSpan> span = ChosenSpan(owner, printer, named);
  if (!span) return;
  if (span->From > span->To)
    return ShowMessage(FillArgs(TrText("Print", "Ничего не напечатано: первая страница (%1) идёт после последней (%2)."),
                                {std::to_string(span->From), std::to_string(span->To)}));
  PrintPages(owner, printer, ChosenPages(TPageSet::All, printer.PageCount(), span->From, span->To), named);
}

void PrintPageSet(QWidget* owner, TMetaFilePrinter& printer, TPageSet set) {
  PrintPages(owner, printer, ChosenPages(set, printer.PageCount()));
}

}  // namespace kv
