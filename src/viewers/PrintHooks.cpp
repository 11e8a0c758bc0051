/*
 * Keeps both print handlers in function-local statics set by SetPrintHandlers; the calls forward
 * to them and do nothing while a handler is empty.
 */
#include "PrintHooks.h"

namespace kv {
namespace {

TPreviewHandler& Preview() {
  static TPreviewHandler handler;
  return handler;
}

TPrintHandler& Print() {
  static TPrintHandler handler;
  return handler;
}

}  // namespace

void SetPrintHandlers(TPreviewHandler preview, TPrintHandler print) {
  Preview() = std::move(preview);
  Print() = std::move(print);
}

void PreviewViewer(QWidget* owner, THtmlEx& view, bool printMenu) {
  if (Preview()) Preview()(owner, view, printMenu);
}

void PrintViewer(THtmlEx& view) {
  if (Print()) Print()(view);
}

}  // namespace kv
