// What printing costs: a 100-page document laid out into print pages, one
// page drawn as the preview turns to it at 100 %, and the document laid out
// and printed to a PDF against QTextDocument::print of the same document.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <string>

#include "OffscreenHost.h"
#include "print/MetaFilePrinter.h"
#include "viewers/skHTML.h"

namespace {

// About a hundred printed pages of a theory page: headings, paragraphs, a table now and then.
std::string HundredPages() {
  std::string page = "<html><body>";
  for (int section = 0; section < 270; ++section) {
    page += "<h2>Section " + std::to_string(section) + "</h2>";
    for (int paragraph = 0; paragraph < 6; ++paragraph)
      page += "<p>Water covers almost three quarters of the surface of the planet. Most of it is salt water of the "
              "seas and oceans; fresh water lies in rivers, lakes, under the ground and in the ice.</p>";
    page += "<table border=1><tr><td>ice</td><td>water</td><td>steam</td></tr></table>";
  }
  return page + "</body></html>";
}

struct TSetup {
  // The application first: the view is a widget.
  TSetup() : Host(kv::test::StartOffscreenHost()), View(nullptr) {
    View.resize(800, 600);
    View.LoadHtmlText(HundredPages());
  }
  std::string Host;
  kv::TSkHtml View;
};

TSetup& Setup() {
  static TSetup setup;
  return setup;
}

void BM_LayOutHundredPages(benchmark::State& state) {
  TSetup& setup = Setup();  // the application comes before any printer
  kv::TMetaFilePrinter printer;
  int pages = 0;
  for (auto _ : state) {
    printer.LayOut(setup.View, 1.0, {}, {});
    pages = printer.PageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutHundredPages)->Unit(benchmark::kMillisecond);

// What the preview does when it turns to a page at 100 %: the sheet drawn on a box of its size.
void BM_TurnPageAtFullSize(benchmark::State& state) {
  TSetup& setup = Setup();
  kv::TMetaFilePrinter printer;
  printer.LayOut(setup.View, 1.0, {}, {});
  const QSize paper = printer.PaperSize();
  QImage box(paper, QImage::Format_RGB32);
  int page = 0;
  for (auto _ : state) {
    box.fill(Qt::white);
    QPainter painter(&box);
    painter.translate(printer.PrintableOffset());
    painter.drawPicture(0, 0, printer.Page(page));
    page = (page + 1) % printer.PageCount();
  }
}
BENCHMARK(BM_TurnPageAtFullSize)->Unit(benchmark::kMillisecond);

void BM_LayOutAndPrintToPdf(benchmark::State& state) {
  Setup();
  QTemporaryDir dir;
  const std::string file = dir.filePath("out.pdf").toStdString();
  for (auto _ : state) {
    kv::TMetaFilePrinter printer;
    printer.LayOut(Setup().View, 1.0, {}, {});
    printer.Print(1, printer.PageCount(), {}, file);
  }
}
BENCHMARK(BM_LayOutAndPrintToPdf)->Unit(benchmark::kMillisecond);

// The reference: Qt's own printing of the same document to a PDF.
void BM_QTextDocumentPrintToPdf(benchmark::State& state) {
  Setup();
  QTemporaryDir dir;
  QTextDocument document;
  document.setHtml(QString::fromStdString(HundredPages()));
  for (auto _ : state) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("reference.pdf"));
    document.print(&printer);
  }
}
BENCHMARK(BM_QTextDocumentPrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
