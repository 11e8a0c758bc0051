// The printer that pages are laid out for and printed on, and the pages laid
// out: the system's default printer, or, where none is set up (most school
// machines), PDF output on the default paper size; a run told to print to a
// file (--print-to) prints every job to that PDF. A page view lays its
// document out for the paper into one picture a page, drawn in printer dots.
#pragma once

#include <QPicture>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace kv {

class THtmlEx;

// Told of each page laid out or printed (from 1; 0 while the document is
// being formatted); false stops the job there.
using TPageEvent = std::function<bool(int page)>;
// Draws what every page carries besides the text (the page number), in the
// page's printer dots; the page number is from 1.
using TPageHeader = std::function<void(QPainter& painter, int page, QSize pageSize)>;

// Every print of this run goes to this PDF (native path) without a dialog;
// empty: prints go to the printer, or to a PDF file the user names.
void SetPrintToFile(const std::string& nativePath);
const std::string& PrintToFile();

class TMetaFilePrinter {
 public:
  TMetaFilePrinter();
  ~TMetaFilePrinter();
  TMetaFilePrinter(const TMetaFilePrinter&) = delete;
  TMetaFilePrinter& operator=(const TMetaFilePrinter&) = delete;

  // Pages go to a PDF file: no printer is set up, or the run prints to a file.
  bool ToFile() const;

  // Lays the view's page out for the paper at the print scale (1: as
  // written; 2: everything half as large) with the header on every page.
  // False when `onPage` stopped it: the pages laid out before stay.
  bool LayOut(const THtmlEx& view, double printScale, const TPageHeader& header, const TPageEvent& onPage);
  int PageCount() const { return static_cast<int>(FPages.size()); }
  // Page `index` (from 0) in printer dots, from the top left of the printable area.
  const QPicture& Page(int index) const;

  // Printer dots per inch, the whole sheet and where the printable area
  // begins on it, in printer dots.
  int DpiX() const;
  int DpiY() const;
  QSize PaperSize() const;
  QPoint PrintableOffset() const;

  // Asks for the orientation and returns the one actually set.
  bool SetLandscape(bool landscape);
  bool Landscape() const;

  // Prints pages `from` to `to` (from 1; clamped to the pages there are) as
  // one job to the printer or the PDF file `file` (native path; empty: the
  // printer, or the --print-to file). Empty on success, else what went wrong
  // (Windows-1251, for a message).
  std::string Print(int from, int to, const TPageEvent& onPage, const std::string& file = {});
  // Prints the pages named (from 1, in the order given; those past the end
  // left out) as one job: odd or even pages for double-sided sheets.
  std::string Print(const std::vector<int>& pages, const TPageEvent& onPage, const std::string& file = {});

  // The printer itself, for the print dialog.
  QPrinter& Printer() const { return *FPrinter; }

 private:
  std::unique_ptr<QPrinter> FPrinter;
  std::vector<QPicture> FPages;
  bool FToFile = false;
};

}  // namespace kv
