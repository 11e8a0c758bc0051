// Printing laid-out pages: the pages chosen (all, a range, odd or even), where
// they go (the printer, or a PDF file where no printer is set up or the run
// prints to a file), and the status window over the job. A person chooses
// through dialogs; an unattended run takes the answers its script queued.
#pragma once

#include "PageRange.h"

class QWidget;

namespace kv {

class TMetaFilePrinter;

// True when there is no default printer and no PDF can be written either;
// `message` (Windows-1251, if not empty) is shown first.
bool PrinterMissing(const std::string& message);

// Prints with the print dialog: all pages or a range. A script answers
// "FROM-TO" for a range; any other answer, or none, is all pages, and where
// a PDF file is to be named an answer that is no range names it.
void PrintWithDialog(QWidget* owner, TMetaFilePrinter& printer);
// Prints the odd or even pages as one job, one side of double-sided sheets.
void PrintPageSet(QWidget* owner, TMetaFilePrinter& printer, TPageSet set);

}  // namespace kv
