// The print preview: the pages of a view exactly as the printer gets them,
// one or two at a time at a chosen zoom. The user turns pages, zooms with the
// mouse or drags the page, turns the paper, adds page numbers, changes the
// print scale, and prints all pages, a range, or the odd or even ones. Its
// buttons, labels, zoom box and menu come from "struct_print.txt"; the window
// owns the pages and where they lie.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "MetaFilePrinter.h"
#include "form/skForm.h"

class QScrollArea;

namespace kv {

class THtmlEx;
class TSkComboBox;
class TSkLabel;
class TSkSpeedButton;
class TSkStract;
struct RHelpAction;

class TfrmPreviewForm : public TfrmFORM {
  Q_OBJECT

 public:
  // Lays all pages out under the status window; `aborted` tells whether the
  // user cancelled that (the window is then not to be shown).
  TfrmPreviewForm(QWidget* owner, THtmlEx& viewer, bool& aborted);
  ~TfrmPreviewForm() override;

  // Print-menu mode: the print command offers odd pages, even pages or a range.
  void SetPrintMenu(bool on) { FPrintMenu = on; }
  // The interpreter's application handler.
  void HandleCommand(RHelpAction& action);

  TSkStract* Stract() const { return FInterp.get(); }
  TMetaFilePrinter& Printer() const { return *FPrinter; }
  int PageCount() const { return FPrinter->PageCount(); }
  int Page() const { return FPage; }
  int ZoomMode() const;
  double Zoom() const { return FZoom; }
  bool TwoPages() const;
  double PrintScale() const { return FPrintScale; }
  bool PageNumbers() const { return FPageNumbers; }
  QWidget* PageBox(int index) const;
  QScrollArea* ScrollArea() const;

  void GoToPage(int page);
  // Lays the pages out on the desk for the zoom box's mode, twice: the second
  // pass sees the scroll bars the first one brought.
  void RelayOut();
  // The mouse on the first page, in its coordinates.
  void PagePressed(const QPoint& at, Qt::MouseButton button);
  void PageMoved(const QPoint& at);
  void PageReleased();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  template <typename T>
  T* Find(const char* name) const;
  TSkSpeedButton* Button(const char* name) const;
  void SetDown(const char* name, bool down) const;
  bool IsDown(const char* name) const;
  void SetZoomMode(int mode) const;
  void LookUpObjects();
  void CreateDesk();
  // Lays the pages out for the printer under the status window; true when the user cancelled.
  bool LayOutPages();
  void LayOut();
  void UpdateButtons();
  void ShowPrintScale();
  void SetPageCursor(const QCursor& cursor);
  void DrawPageNumber(QPainter& painter, int page, QSize pageSize) const;
  void UseOnePage(bool one);
  void FitTo(int mode);
  void ZoomTool();
  void MoveTool();
  void TogglePrintZoom();
  void TogglePageNumbers();
  void ToggleOrientation();
  void GoToPageDialog();
  void OfferPrintMenu(const RHelpAction& action);
  void ZoomAt(const QPoint& at, Qt::MouseButton button);
  void ChangePrintScale(Qt::MouseButton button);

  THtmlEx& FViewer;
  std::unique_ptr<TMetaFilePrinter> FPrinter;
  std::unique_ptr<TSkStract> FInterp;
  QPointer<QScrollArea> FScrollBox;
  QWidget* FInner = nullptr;
  QWidget* FPage1Box = nullptr;
  QWidget* FPage2Box = nullptr;
  QPointer<TSkComboBox> FZoomBox;
  QPointer<TSkLabel> FNumberLabel;
  QPointer<TSkLabel> FZoomLabel;
  QPointer<TSkLabel> FPrintZoomLabel;
  std::string FNumberTemplate;
  std::string FZoomTemplate;
  std::string FPrintZoomTemplate;
  bool FPrintZoomMode = false;
  bool FPageNumbers = false;
  bool FPrintMenu = false;
  bool FDragging = false;
  QPoint FDrag;
  int FPage = 0;
  double FZoom = 1;
  double FPrintScale = 1;
};

}  // namespace kv
