#include "MetaFilePrinter.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "util/Cp1251.h"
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
  FPrinter = printer ? std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution)
                     : std::make_unique<QPrinter>(QPrinter::HighResolution);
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
  FPages.clear();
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
  FPages = view.LayOutPages(layout);
  return !stopped;
}

std::string TMetaFilePrinter::Print(int from, int to, const TPageEvent& onPage, const std::string& file) {
  from = std::max(from, 1);
  to = std::min(to, PageCount());
  if (from > to) return Utf8ToCp1251("Нет страниц для печати.");
  const std::string target = !file.empty() ? file : PrintFile();
  if (!target.empty()) {
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromLocal8Bit(target.c_str()));
  }
  QPainter painter;
  if (!painter.begin(FPrinter.get())) return Utf8ToCp1251("Не удалось начать печать: принтер или файл недоступен.");
  for (int page = from; page <= to; ++page) {
    if (page > from && !FPrinter->newPage()) {
      painter.end();
      return Utf8ToCp1251("Печать прервана: принтер не принял страницу ") + std::to_string(page) + ".";
    }
    if (onPage && !onPage(page)) break;
    painter.drawPicture(0, 0, FPages[static_cast<std::size_t>(page - 1)]);
  }
  if (!painter.end() || FPrinter->printerState() == QPrinter::Error)
    return Utf8ToCp1251("Печать не удалась: принтер сообщил об ошибке.");
  return {};
}

}  // namespace kv
