#include "MetaFilePrinter.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/Translation.h"
#include "util/FillArgs.h"
#include "viewers/uHTMLEx.h"

namespace kv {
namespace {

std::string& PrintFile() {
  static std::string file;
  return file;
}

// The paper of a machine without a printer: Letter where the locale writes
// on it, A4 everywhere else.
QPageSize DefaultPaper() {
  const QLocale::Country country = QLocale::system().territory();
  const bool letter = country == QLocale::UnitedStates || country == QLocale::Canada || country == QLocale::Mexico;
  return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

void SetPrintToFile(const std::string& nativePath) { PrintFile() = nativePath; }

const std::string& PrintToFile() { return PrintFile(); }

TMetaFilePrinter::TMetaFilePrinter() {
  const bool printer = PrintFile().empty() && !QPrinterInfo::defaultPrinterName().isEmpty();
  FToFile = !printer;
  // Pages are kept as pictures recorded at the screen's resolution; a picture
  // replayed on a device of another resolution draws its text at the wrong
  // size (Qt scales the fonts twice). The printer gets the same resolution:
  // text and pictures stay vectors and full-size images all the same.
  FPrinter = printer ? std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::ScreenResolution)
                     : std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  if (FToFile) {
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setPageSize(DefaultPaper());
  }
  // Pages keep the margins their paper has on the printer; a PDF gets a
  // printer's usual ones, so that the preview shows what comes out.
  if (FToFile) FPrinter->setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

TMetaFilePrinter::~TMetaFilePrinter() = default;

bool TMetaFilePrinter::ToFile() const { return FToFile; }

int TMetaFilePrinter::DpiX() const { return FPrinter->logicalDpiX(); }

int TMetaFilePrinter::DpiY() const { return FPrinter->logicalDpiY(); }

QSize TMetaFilePrinter::PaperSize() const { return FPrinter->pageLayout().fullRectPixels(FPrinter->resolution()).size(); }

QPoint TMetaFilePrinter::PrintableOffset() const {
  return FPrinter->pageLayout().paintRectPixels(FPrinter->resolution()).topLeft();
}

bool TMetaFilePrinter::SetLandscape(bool landscape) {
  FPrinter->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return Landscape();
}

bool TMetaFilePrinter::Landscape() const { return FPrinter->pageLayout().orientation() == QPageLayout::Landscape; }

const QPicture& TMetaFilePrinter::Page(int index) const {
  static const QPicture kBlank;
  if (index < 0 || index >= PageCount()) return kBlank;
  return FPages[static_cast<std::size_t>(index)];
}

bool TMetaFilePrinter::LayOut(const THtmlEx& view, double printScale, const TPageHeader& header,
                              const TPageEvent& onPage) {
  if (onPage && !onPage(0)) return false;
  const QRect printable = FPrinter->pageLayout().paintRectPixels(FPrinter->resolution());
  TPrintLayout layout;
  // Pictures are drawn in the printable area's own dots, from its top left.
  layout.Body = QRectF(0, 0, printable.width(), printable.height());
  // A page of the document is laid out in screen pixels: one pixel is
  // (printer dots per inch / 96) dots, and the print scale shrinks it further.
  const double scale = std::max(printScale, 0.01);
  layout.Scale = FPrinter->resolution() / 96.0 / scale;
  const QSize pageSize = printable.size();
  if (header) layout.Header = [&header, pageSize](QPainter& painter, int page) { header(painter, page + 1, pageSize); };
  bool stopped = false;
  layout.OnPage = [&](int page) {
    stopped = onPage && !onPage(page + 1);
    return !stopped;
  };
  std::vector<QPicture> pages = view.LayOutPages(layout);
  // A stopped layout leaves the pages there were: the preview goes on showing them.
  if (stopped) return false;
  FPages = std::move(pages);
  return true;
}

std::string TMetaFilePrinter::Print(int from, int to, const TPageEvent& onPage, const std::string& file) {
  std::vector<int> pages;
  for (int page = std::max(from, 1); page <= std::min(to, PageCount()); ++page) pages.push_back(page);
  return Print(pages, onPage, file);
}

std::string TMetaFilePrinter::Print(const std::vector<int>& pages, const TPageEvent& onPage, const std::string& file) {
  std::vector<int> chosen;
  for (const int page : pages)
    if (page >= 1 && page <= PageCount()) chosen.push_back(page);
  if (chosen.empty()) return TrText("Print", "Нет страниц для печати.");
  const std::string target = !file.empty() ? file : PrintFile();
  // A job to a file leaves the printer as it was for the jobs after it.
  const QPrinter::OutputFormat format = FPrinter->outputFormat();
  const QString output = FPrinter->outputFileName();
  struct TRestore {
    QPrinter& Printer;
    QPrinter::OutputFormat Format;
    QString Output;
    ~TRestore() {
      Printer.setOutputFileName(Output);
      Printer.setOutputFormat(Format);
    }
  } const restore{*FPrinter, format, output};
  if (!target.empty()) {
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromLocal8Bit(target.c_str()));
  }
  const std::string failed = target.empty() ? TrText("Print", "Не удалось начать печать: принтер недоступен.")
                                            : FillArgs(TrText("Print", "Принтер не найден. Не удалось записать файл %1."), {target});
  QPainter painter;
  if (!painter.begin(FPrinter.get())) return failed;
  for (std::size_t at = 0; at < chosen.size(); ++at) {
    if (at > 0 && !FPrinter->newPage()) {
      painter.end();
      return FillArgs(TrText("Print", "Печать прервана: принтер не принял страницу %1."), {std::to_string(chosen[at])});
    }
    if (onPage && !onPage(chosen[at])) break;
    painter.drawPicture(0, 0, FPages[static_cast<std::size_t>(chosen[at] - 1)]);
  }
  if (!painter.end() || FPrinter->printerState() == QPrinter::Error) return target.empty() ? TrText("Print", "Печать не удалась: принтер сообщил об ошибке.") : failed;
  return {};
}

}  // namespace kv
