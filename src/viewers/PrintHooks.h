// Printing lives above the page views, but the views and what builds on them
// print: the commands html_print and html_preview, the picture window. They
// reach the print preview and the print dialog through these handlers, which
// the player installs at start-up; without them nothing is printed.
#pragma once

#include <functional>

class QWidget;

namespace kv {

class THtmlEx;

// Opens the print preview of the view's page for `owner`; `printMenu`: its
// print command offers odd pages, even pages or a range (double-sided sheets).
using TPreviewHandler = std::function<void(QWidget* owner, THtmlEx& view, bool printMenu)>;
// Prints the view's page with the print dialog.
using TPrintHandler = std::function<void(THtmlEx& view)>;

void SetPrintHandlers(TPreviewHandler preview, TPrintHandler print);
void PreviewViewer(QWidget* owner, THtmlEx& view, bool printMenu);
void PrintViewer(THtmlEx& view);

}  // namespace kv
