/*
 * Backs the player's preview and print handlers: each first checks that a printer or PDF output
 * exists; printing lays the page out under a status window, then opens the print dialog.
 */
#include "PrintViewer.h"

#include <QApplication>
#include <QPointer>

#include "MetaFilePrinter.h"
#include "PreviewForm.h"
#include "PrintJob.h"
#include "PrintStatusForm.h"
#include "util/Cp1251.h"
#include "viewers/PrintHooks.h"
#include "viewers/uHTMLEx.h"

namespace kv {

void ShowPreview(QWidget* owner, THtmlEx& view, bool printMenu) {
  if (PrinterMissing(Utf8ToCp1251("Принтер не найден."))) return;
  bool aborted = false;
  // The window may go with its owner while it is open.
  const QPointer<TfrmPreviewForm> window = new TfrmPreviewForm(owner, view, aborted);
  // Deletes the window on every exit from the function; a QPointer already cleared by the owner
  // gives null, which delete ignores.
  struct TWindowOwner {
    const QPointer<TfrmPreviewForm>& Window;
    ~TWindowOwner() { delete Window.data(); }
  } const windowOwner{window};
  window->SetPrintMenu(printMenu);
  if (!aborted) window->ShowModal();
}

void PrintView(THtmlEx& view) {
  TMetaFilePrinter printer;
  {
    TPrnStatusForm status(view.window());
    if (status.RunLayout(printer, view, 1.0, {})) return;
  }
  PrintWithDialog(view.window(), printer);
}

void InstallPrinting() { SetPrintHandlers(ShowPreview, PrintView); }

}  // namespace kv
