/*
 * Opens the tutor's reading window and demo window as modal interpreter windows, and builds the
 * progress window. Each modal helper passes a callback that, given the window's interpreter, loads
 * the file into the named control, skipping it when the description has no such control. The
 * progress window owns its interpreter for its whole life and reads or sets its bar only when the
 * description provides one.
 */
#include "TutorWindows.h"

#include <QCloseEvent>

#include "controls/skFlash.h"
#include "controls/skLabels.h"
#include "interpreter/skUseStract.h"
#include "util/Errors.h"
#include "util/Messages.h"
#include "viewers/skHTML.h"

namespace kv {

void ShowReadWindow(QWidget* owner, const std::string& file) {
  TSkStract::ShowModalWindow(owner, "struct_read.txt", [&](TSkStract& interpreter) {
    if (TSkHtml* html = interpreter.GetHtml("html")) html->LoadPage(file);
  });
}

void ShowDemoWindow(QWidget* owner, const std::string& file) {
  TSkStract::ShowModalWindow(owner, "struct_demo.txt", [&](TSkStract& interpreter) {
    if (TSkFlash* flash = interpreter.GetFlash("flash_show")) flash->LoadMovie(file);
  });
}

TfrmProgress::TfrmProgress(QWidget* parent) : TSkForm(parent) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  FStract = std::make_unique<TSkStract>(this, "struct_progress.txt");
  // The description is built before the page is activated and before the bar is looked up.
  FStract->Build();
  // The window runs no commands of the tutor: whatever its description sends is ignored.
  FStract->OnAppCommand = [](RHelpAction&) {};
  FStract->ActivatePage();
  FBar = FStract->GetProgressBar("progress");
}

TfrmProgress::~TfrmProgress() = default;

void TfrmProgress::SetProgress(int percent) {
  if (FBar) FBar->setValue(percent);
}

// Without a bar the progress reads as 0.
int TfrmProgress::Progress() const { return FBar ? FBar->value() : 0; }

void TfrmProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace kv
