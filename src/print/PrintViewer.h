// How the player prints a page view: the handlers html_print and
// html_preview reach (see viewers/PrintHooks.h).
#pragma once

class QWidget;

namespace kv {

class THtmlEx;

// The preview of the view's page for `owner`, shown modally unless the user
// cancels its first layout; `printMenu`: printing offers odd pages, even
// pages or a range (double-sided sheets).
void ShowPreview(QWidget* owner, THtmlEx& view, bool printMenu);
// The view's page laid out for the printer and printed with the print dialog.
void PrintView(THtmlEx& view);

// Installs the two as the handlers of PreviewViewer and PrintViewer.
void InstallPrinting();

}  // namespace kv
