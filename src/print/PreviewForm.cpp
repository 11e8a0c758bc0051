/*
 * Runs the print preview window. It lays the view's pages out into the printer once, under a
 * status window, then shows them on a grey desk inside a scroll box, in one or two page boxes that
 * draw the recorded page pictures at a zoom worked out by PreviewLayout. Commands from the
 * interpreted description arrive in HandleCommand and go to page turning, zoom, tool, orientation,
 * page-number and print handlers. Presses on the first page go to whichever tool button is down.
 * Placing boxes on the desk (LayOut) is separate from laying pages into the printer (LayOutPages),
 * and a cancelled LayOutPages restores the setting that asked for it.
 */
#include "PreviewForm.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "Gopage.h"
#include "LabelTemplate.h"
#include "PreviewLayout.h"
#include "PrintJob.h"
#include "PrintStatusForm.h"
#include "command/skCommand.h"
#include "controls/skButtons.h"
#include "controls/skInputs.h"
#include "controls/skLabels.h"
#include "controls/skPanels.h"
#include "controls/skPopMenu.h"
#include "interpreter/skUseStract.h"
#include "platform/TextCodec.h"
#include "platform/skValues.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "util/skUtils.h"

namespace kv {
namespace {

// The tool buttons repainted once the window shows; any the description lacks is skipped.
const char* const kSpeedButtons[] = {"first_page", "prev_page", "next_page", "last_page", "goto_page",
                                     "fit_page",   "fit_width_page", "one_page", "two_page", "zoom_page",
                                     "move_page",  "print_zoom", "num_page", "orient_page"};

// The desk the pages lie on: grey, each page with a shadow below and to the right.
class TDesk : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x8C, 0x96, 0x93));
    // Only visible children get a shadow, so the hidden second page box casts none.
    for (const QObject* child : children())
      if (const auto* page = qobject_cast<const QWidget*>(child); page && page->isVisible())
        painter.fillRect(page->geometry().translated(4, 4), QColor(0, 0, 0, 70));
  }
};

// One page: the whole sheet fills the box, and the page's picture, drawn in
// the printable area's dots, lies at the printable area's offset on it.
class TPageBox : public QWidget {
 public:
  // The page number comes from a callback read at each paint, so turning a page needs only an
  // update(). The box keeps a reference to the printer, which must outlive it.
  TPageBox(QWidget* parent, const TMetaFilePrinter& printer, std::function<int()> page)
      : QWidget(parent), FPrinter(printer), FPageOf(std::move(page)) {}

  // Unset callbacks are ignored.
  std::function<void(const QPoint&, Qt::MouseButton)> OnPress;
  std::function<void(const QPoint&)> OnMove;
  std::function<void()> OnRelease;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int page = FPageOf();
    // The second box asks for page -1 in one-page mode, and a page past the end can come up too;
    // both get the blank white sheet.
    if (page < 0 || page >= FPrinter.PageCount()) return;
    const QSize paper = FPrinter.PaperSize();
    const QPoint offset = FPrinter.PrintableOffset();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The window spans the whole paper in printer dots with its origin shifted by the printable
    // offset, so the picture's (0,0) lands at that offset. For example, with an offset of 100 on a
    // 5000-dot-wide sheet, the picture starts 2% of the box width in from the left.
    painter.setWindow(-offset.x(), -offset.y(), paper.width(), paper.height());
    painter.setViewport(rect());
    painter.drawPicture(0, 0, FPrinter.Page(page));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (OnPress) OnPress(event->position().toPoint(), event->button());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (OnMove) OnMove(event->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (OnRelease) OnRelease();
  }

 private:
  const TMetaFilePrinter& FPrinter;
  std::function<int()> FPageOf;
};

// The printer's paper and resolution as the plain numbers PreviewLayout works with.
TSheet SheetOf(const TMetaFilePrinter& printer) {
  const QSize paper = printer.PaperSize();
  return {paper.width(), paper.height(), printer.DpiX(), printer.DpiY()};
}

// The template filled with the value, with a percent sign added.
std::string Percent(const std::string& templ, double value) { return FormatLabel(templ, {value}) + "%"; }

}  // namespace

// The order matters: the desk needs the scroll box, and the labels and zoom box looked up after
// the page layout must exist before GoToPage and UpdateButtons write to them. A cancelled layout
// still builds the whole window; the caller learns of it through `aborted`.
TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, THtmlEx& viewer, bool& aborted)
    : TfrmFORM(owner), FViewer(viewer), FPrinter(std::make_unique<TMetaFilePrinter>()) {
  SetCaption(ToQString(Utf8ToCp1251("Предварительный просмотр")));
  FInterp = std::make_unique<TSkStract>(this, "struct_print.txt");
  // A description that stops at a faulty object keeps what it built; the
  // window works with the controls it has.
  TSkStract::Guarded([this] { FInterp->Build(); });
  FInterp->OnAppCommand = [this](RHelpAction& action) { HandleCommand(action); };
  FInterp->ActivatePage();
  FScrollBox = Find<TSkScrollBox>("ScrollBox");
  CreateDesk();
  aborted = LayOutPages();
  LookUpObjects();
  FDragAnywhere = true;
  // Each resize of the form lays the desk out again for the new client size.
  connect(this, &TSkForm::ResizeForm, this, [this] { RelayOut(); });
  GoToPage(0);
  UpdateButtons();
  ShowPrintScale();
}

TfrmPreviewForm::~TfrmPreviewForm() {
  // The interpreter goes while the window and its controls still stand.
  FInterp.reset();
}

template <typename T>
T* TfrmPreviewForm::Find(const char* name) const {
  // Looked up quietly: every object of the window is optional, and what
  // depends on a missing one is left out.
  return FInterp ? FInterp->FindQuietly<T>(name) : nullptr;
}

TSkSpeedButton* TfrmPreviewForm::Button(const char* name) const { return Find<TSkSpeedButton>(name); }

void TfrmPreviewForm::SetDown(const char* name, bool down) const {
  if (TSkSpeedButton* button = Button(name)) {
    button->SetDown(down);
    button->UpdateHint();
  }
}

// A button the description lacks counts as up.
bool TfrmPreviewForm::IsDown(const char* name) const {
  const TSkSpeedButton* button = Button(name);
  return button && button->isChecked();
}

// Without a zoom box the window behaves as in whole-page mode.
int TfrmPreviewForm::ZoomMode() const { return FZoomBox ? FZoomBox->currentIndex() : kZoomWholePage; }

// The second page is shown exactly when its box is visible.
bool TfrmPreviewForm::TwoPages() const { return FPage2Box && !FPage2Box->isHidden(); }

QWidget* TfrmPreviewForm::PageBox(int index) const { return index == 0 ? FPage1Box : FPage2Box; }

QScrollArea* TfrmPreviewForm::ScrollArea() const { return FScrollBox; }

void TfrmPreviewForm::SetZoomMode(int mode) const {
  if (FZoomBox) FZoomBox->setCurrentIndex(mode);
}

void TfrmPreviewForm::CreateDesk() {
  // The desk goes into the scroll box when there is one, else onto the interpreter's page, else
  // into the client area.
  QWidget* parent = FScrollBox ? FScrollBox->widget() : FInterp->Page() ? FInterp->Page() : ClientArea();
  FInner = new TDesk(parent);
  FInner->setObjectName("preview_desk");
  // Placeholder sizes only: the first LayOut sets the desk and both boxes again.
  FInner->setGeometry(0, 0, 553, 353);
  // Only the first box gets the mouse callbacks, so tools act on the first page alone.
  auto* first = new TPageBox(FInner, *FPrinter, [this] { return FPage; });
  first->setGeometry(44, 32, 209, 265);
  first->OnPress = [this](const QPoint& at, Qt::MouseButton button) { PagePressed(at, button); };
  first->OnMove = [this](const QPoint& at) { PageMoved(at); };
  first->OnRelease = [this] { PageReleased(); };
  // The second page is there only while two pages are shown.
  auto* second = new TPageBox(FInner, *FPrinter, [this] { return TwoPages() ? FPage + 1 : -1; });
  second->setGeometry(260, 32, 209, 265);
  second->hide();
  FPage1Box = first;
  FPage2Box = second;
  FInner->show();
  // The zoom tool's cursor, matching zoom_page being down from LookUpObjects.
  SetPageCursor(CursorOf("140"));
}

void TfrmPreviewForm::LookUpObjects() {
  FZoomBox = Find<TSkComboBox>("zoom");
  FNumberLabel = Find<TSkLabel>("label_number");
  FZoomLabel = Find<TSkLabel>("label_zoom");
  FPrintZoomLabel = Find<TSkLabel>("label_zoom_print");
  // The captions the description gives these labels are their templates.
  if (FNumberLabel) FNumberTemplate = FromQString(FNumberLabel->FFullCaption);
  if (FZoomLabel) FZoomTemplate = FromQString(FZoomLabel->FFullCaption);
  if (FPrintZoomLabel) FPrintZoomTemplate = FromQString(FPrintZoomLabel->FFullCaption);
  // The fit buttons, the page-count buttons and the tool buttons each share a group index in
  // pairs.
  static const std::pair<const char*, int> kGroups[] = {{"fit_page", 9101},  {"fit_width_page", 9101},
                                                        {"one_page", 9102},  {"two_page", 9102},
                                                        {"zoom_page", 9103}, {"move_page", 9103}};
  for (const auto& [name, group] : kGroups)
    if (TSkSpeedButton* button = Button(name)) button->SetGroupIndex(group);
  SetDown("one_page", true);
  SetDown("zoom_page", true);
  if (!FZoomBox) return;
  // The order must match TZoomMode and ZoomOfMode: index 0 whole page, 1 page width, 2 manual,
  // then 3 to 11 for the nine fixed percentages, twelve items in all.
  static const char* const kModes[] = {"Страница целиком", "По ширине страницы", "Вручную", "25%", "50%", "75%",
                                       "100%", "125%", "150%", "200%", "300%", "400%"};
  FZoomBox->ClearItems();
  for (const char* mode : kModes) FZoomBox->AddItem(Utf8ToCp1251(mode), "");
  FZoomBox->SetReadOnly(true);
  FZoomBox->setCurrentIndex(kZoomWholePage);
}

bool TfrmPreviewForm::LayOutPages() {
  TPrnStatusForm status(this);
  TPageHeader header;
  if (FPageNumbers)
    header = [this](QPainter& painter, int page, QSize pageSize) { DrawPageNumber(painter, page, pageSize); };
  return status.RunLayout(*FPrinter, FViewer, FPrintScale, header);
}

void TfrmPreviewForm::DrawPageNumber(QPainter& painter, int page, QSize pageSize) const {
  // 8 points on the paper, at the printable area's top right corner.
  QFont font(QStringLiteral("Liberation Sans"));
  // 8 points at the printer's vertical resolution: at 600 dpi, 8 × 600 / 72 ≈ 66.7 rounds to 67
  // pixels, and never less than 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(8.0 * FPrinter->DpiY() / 72))));
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Printer dots per screen pixel at 96 dpi: at 600 dpi the line starts 63 dots down and ends 31
  // dots short of the right edge.
  const double dot = FPrinter->DpiX() / 96.0;
  const QRectF line(0, std::round(10 * dot), pageSize.width() - std::round(5 * dot), font.pixelSize() * 1.5);
  painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QString::number(page));
}

void TfrmPreviewForm::RelayOut() {
  LayOut();
  // The scroll box takes the desk's new size (and shows or hides its bars)
  // when it is told of it; the second pass lays out in what is left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  LayOut();
}

void TfrmPreviewForm::LayOut() {
  TSkSpeedButton* one = Button("one_page");
  TSkSpeedButton* two = Button("two_page");
  // With both page-count buttons up, one page is put down again.
  if (one && two && !one->isChecked() && !two->isChecked()) SetDown("one_page", true);
  // Outside two-page mode, the fit buttons mirror the zoom box's mode.
  if (FZoomBox && Button("fit_page") && Button("fit_width_page") && !IsDown("two_page")) {
    SetDown("fit_page", ZoomMode() == kZoomWholePage);
    SetDown("fit_width_page", ZoomMode() == kZoomPageWidth);
  }
  // A zoom box with nothing selected (index -1) falls back to the whole page.
  if (FZoomBox && FZoomBox->currentIndex() < 0) SetZoomMode(kZoomWholePage);
  const int mode = ZoomMode();
  // The fits always show one page.
  if ((mode == kZoomWholePage || mode == kZoomPageWidth) && one && two) {
    SetDown("two_page", false);
    SetDown("one_page", true);
  }
  // The viewport's size leaves out any visible scroll bars, which is why RelayOut runs this twice.
  const QWidget* client = FScrollBox ? FScrollBox->viewport() : FInner->parentWidget();
  const int width = client->width();
  const int height = client->height();
  // The form's own screen resolution converts printer inches to screen pixels.
  const int dpi = logicalDpiX();
  const TSheet sheet = SheetOf(*FPrinter);
  const double zoom =
      ZoomOfMode(mode, FitWidthZoom(width, dpi, sheet), FitHeightZoom(height, dpi, sheet), FZoom);
  const bool twoPages = two && two->isChecked();
  const TPreviewPlacement placement = PlacePages(zoom, dpi, sheet, twoPages, width, height);
  const auto place = [](QWidget* widget, const TBox& box) {
    widget->setGeometry(box.Left, box.Top, box.Width, box.Height);
  };
  place(FInner, placement.Inner);
  place(FPage1Box, placement.Page1);
  FPage2Box->setVisible(twoPages);
  if (twoPages) place(FPage2Box, placement.Page2);
  // Kept so that the manual mode and the zoom tool start from the zoom last shown, even one a fit
  // computed.
  FZoom = zoom;
  if (FZoomLabel) FZoomLabel->SetCaption(Percent(FZoomTemplate, zoom * 100));
}

// Clamps to the pages there are: with 5 pages, 7 gives 4, and with none, -1 becomes 0 and the
// label reads 0 of 0.
void TfrmPreviewForm::GoToPage(int page) {
  const int count = PageCount();
  FPage = page;
  if (page + 1 > count) {
    FPage = count - 1;
    // Buttons are refreshed here only when the page was clamped; other callers refresh them
    // themselves.
    UpdateButtons();
  }
  // A document without pages, or a step back from the first page, stays on the first.
  FPage = std::max(FPage, 0);
  if (FNumberLabel)
    FNumberLabel->SetCaption(FormatLabel(FNumberTemplate, {static_cast<long long>(count > 0 ? FPage + 1 : 0),
                                                           static_cast<long long>(count)}));
  FPage1Box->update();
  FPage2Box->update();
}

// Next and last are on while a later page exists, previous and first while an earlier one does,
// and go-to only with more than one page.
void TfrmPreviewForm::UpdateButtons() {
  const int count = PageCount();
  const bool next = FPage + 1 < count;
  const bool prev = FPage > 0;
  for (const auto& [name, enabled] : {std::pair{"next_page", next}, std::pair{"last_page", next},
                                      std::pair{"prev_page", prev}, std::pair{"first_page", prev},
                                      std::pair{"goto_page", count > 1}})
    if (TSkSpeedButton* button = Button(name)) button->setEnabled(enabled);
}

void TfrmPreviewForm::ShowPrintScale() {
  // The printed size is the inverse of the scale: a scale of 1.25 shows 80%.
  if (FPrintZoomLabel) FPrintZoomLabel->SetCaption(Percent(FPrintZoomTemplate, 100 / FPrintScale));
}

void TfrmPreviewForm::SetPageCursor(const QCursor& cursor) {
  FPage1Box->setCursor(cursor);
  FPage2Box->setCursor(cursor);
}

// Everything is refreshed here because the window's real size is known only once it shows.
void TfrmPreviewForm::showEvent(QShowEvent* event) {
  TfrmFORM::showEvent(event);
  GoToPage(FPage);
  UpdateButtons();
  ShowPrintScale();
  RelayOut();
  for (const char* name : kSpeedButtons)
    if (TSkSpeedButton* button = Button(name)) button->update();
}

void TfrmPreviewForm::closeEvent(QCloseEvent* event) {
  // The printer is left as the next preview expects it: upright. The pages
  // go with the window, so they are not laid out again.
  if (FPrinter->Landscape()) FPrinter->SetLandscape(false);
  // A drag in progress does not carry over to the next time the window shows.
  FDragging = false;
  TfrmFORM::closeEvent(event);
}

// Only the first command's name counts. Names not handled here are shown as a message.
void TfrmPreviewForm::HandleCommand(RHelpAction& action) {
  const TSkCommand parsed(action.Text);
  if (parsed.Count() == 0) return;
  const std::string& name = parsed.Commands(0).Name;
  if (name == "resize_form") return;
  if (name == "zoom") return RelayOut();
  // In print-menu mode the menu offers the choices; otherwise the dialog asks for a range.
  if (name == "print") return FPrintMenu ? OfferPrintMenu(action) : PrintWithDialog(this, *FPrinter);
  if (name == "print_select") return PrintWithDialog(this, *FPrinter);
  if (name == "print_event") return PrintPageSet(this, *FPrinter, TPageSet::Even);
  if (name == "print_no_event") return PrintPageSet(this, *FPrinter, TPageSet::Odd);
  if (name == "orient_page") return ToggleOrientation();
  if (name == "first_page" || name == "prev_page" || name == "next_page" || name == "last_page") {
    // GoToPage clamps the target, so previous on the first page and next on the last stay put.
    const int target = name == "first_page" ? 0
                       : name == "prev_page" ? FPage - 1
                       : name == "next_page" ? FPage + 1
                                             : PageCount() - 1;
    GoToPage(target);
    return UpdateButtons();
  }
  if (name == "goto_page") return GoToPageDialog();
  if (name == "zoom_page") return ZoomTool();
  if (name == "move_page") return MoveTool();
  if (name == "one_page" || name == "two_page") return UseOnePage(name == "one_page");
  if (name == "fit_page") return FitTo(kZoomWholePage);
  if (name == "fit_width_page") return FitTo(kZoomPageWidth);
  if (name == "print_zoom") return TogglePrintZoom();
  if (name == "num_page") return TogglePageNumbers();
  ShowMessage(action.Text);
}

void TfrmPreviewForm::UseOnePage(bool one) {
  // Manual zoom first, so LayOut's rule that fits show one page does not undo the choice.
  SetZoomMode(kZoomManual);
  RelayOut();
  SetDown("fit_page", false);
  SetDown("fit_width_page", false);
  SetDown(one ? "two_page" : "one_page", false);
  SetDown(one ? "one_page" : "two_page", true);
  // This pass places the boxes for the buttons just set; the RelayOut before it still saw the old
  // ones.
  LayOut();
  GoToPage(FPage);
}

void TfrmPreviewForm::FitTo(int mode) {
  SetDown("fit_page", mode == kZoomWholePage);
  SetDown("fit_width_page", mode == kZoomPageWidth);
  // A fit always shows a single page.
  SetDown("two_page", false);
  SetZoomMode(mode);
  RelayOut();
}

void TfrmPreviewForm::ZoomTool() {
  // Each tool turns off print-zoom mode, so exactly one of the mouse tools acts.
  FPrintZoomMode = false;
  SetDown("zoom_page", true);
  SetDown("move_page", false);
  SetDown("print_zoom", false);
  SetPageCursor(CursorOf("140"));
}

void TfrmPreviewForm::MoveTool() {
  FPrintZoomMode = false;
  SetDown("move_page", true);
  SetDown("zoom_page", false);
  SetDown("print_zoom", false);
  SetPageCursor(CursorOf("143"));
}

void TfrmPreviewForm::TogglePrintZoom() {
  // Press handling checks the print_zoom button first, so while it is down it takes clicks ahead
  // of the zoom tool.
  FPrintZoomMode = !FPrintZoomMode;
  SetDown("print_zoom", FPrintZoomMode);
  SetDown("zoom_page", true);
  SetPageCursor(CursorOf("140"));
}

void TfrmPreviewForm::TogglePageNumbers() {
  // Flipped before laying out because LayOutPages reads FPageNumbers to decide on the header.
  FPageNumbers = !FPageNumbers;
  SetDown("num_page", FPageNumbers);
  // A cancelled layout leaves the pages as they were, and the button with them.
  if (LayOutPages()) {
    FPageNumbers = !FPageNumbers;
    SetDown("num_page", FPageNumbers);
    return;
  }
  GoToPage(FPage);
}

void TfrmPreviewForm::ToggleOrientation() {
  // The orientation SetLandscape reports is what the button shows.
  const bool landscape = FPrinter->SetLandscape(!FPrinter->Landscape());
  SetDown("orient_page", landscape);
  if (LayOutPages()) {
    // The pages there are were laid out for the paper as it was: it turns back.
    SetDown("orient_page", FPrinter->SetLandscape(!landscape));
    return;
  }
  RelayOut();
  GoToPage(FPage);
  UpdateButtons();
}

void TfrmPreviewForm::GoToPageDialog() {
  // The dialog works in page numbers from 1; the answer goes back to an index from 0.
  const std::optional<int> page = AskGoToPage(this, FPage + 1, PageCount());
  if (!page) return;
  GoToPage(*page - 1);
  UpdateButtons();
}

void TfrmPreviewForm::OfferPrintMenu(const RHelpAction& action) {
  auto* menu = Find<TSkPopMenu>("menu_double");
  // Without the menu the print command still prints.
  if (!menu) return PrintWithDialog(this, *FPrinter);
  // Pops up just below the area the action reports.
  menu->popup(QPoint(action.X, action.Y + action.Height));
}

// The tools are checked in a fixed order: print scale, then zoom, then move. Only the move tool
// starts a drag, remembering the press point.
void TfrmPreviewForm::PagePressed(const QPoint& at, Qt::MouseButton button) {
  if (IsDown("print_zoom")) return ChangePrintScale(button);
  if (IsDown("zoom_page")) return ZoomAt(at, button);
  if (!IsDown("move_page")) return;
  FDrag = at;
  FDragging = true;
  SetPageCursor(CursorOf("144"));
}

void TfrmPreviewForm::PageMoved(const QPoint& at) {
  if (!FDragging || !FScrollBox) return;
  QScrollBar* horizontal = FScrollBox->horizontalScrollBar();
  QScrollBar* vertical = FScrollBox->verticalScrollBar();
  // The box moves with the scroll, so the pointer comes back to FDrag: a drag 10 pixels right
  // scrolls 10 left and leaves the grabbed point under the pointer.
  horizontal->setValue(horizontal->value() + FDrag.x() - at.x());
  vertical->setValue(vertical->value() + FDrag.y() - at.y());
}

void TfrmPreviewForm::PageReleased() {
  if (!FDragging) return;
  FDragging = false;
  SetPageCursor(CursorOf("143"));
}

void TfrmPreviewForm::ZoomAt(const QPoint& at, Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  // Fractions of the box taken before the zoom changes its size: a click at (100,150) on a 200×300
  // box gives 0.5 and 0.5. The max guards against a box of zero size.
  const double x = at.x() / static_cast<double>(std::max(FPage1Box->width(), 1));
  const double y = at.y() / static_cast<double>(std::max(FPage1Box->height(), 1));
  FZoom = ZoomToolStep(FZoom, button == Qt::LeftButton);
  SetZoomMode(kZoomManual);
  LayOut();
  if (!FScrollBox) return;
  // The point clicked comes to the middle of the box.
  const QRect page = FPage1Box->geometry();
  FScrollBox->horizontalScrollBar()->setValue(page.left() + static_cast<int>(page.width() * x) -
                                              FScrollBox->viewport()->width() / 2);
  FScrollBox->verticalScrollBar()->setValue(page.top() + static_cast<int>(page.height() * y) -
                                            FScrollBox->viewport()->height() / 2);
}

void TfrmPreviewForm::ChangePrintScale(Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  // Left click enlarges the printed size, for example a scale of 1 becomes 0.8, shown as 125%. At
  // either limit the scale is unchanged and only the label is refreshed.
  const double scale = PrintScaleStep(FPrintScale, button == Qt::LeftButton);
  if (scale != FPrintScale) {
    const double before = FPrintScale;
    FPrintScale = scale;
    // A cancelled layout keeps the pages laid out at the old scale, so the scale goes back with
    // them.
    if (LayOutPages()) FPrintScale = before;
    FPage1Box->update();
    UpdateButtons();
    GoToPage(FPage);
  }
  ShowPrintScale();
}

}  // namespace kv
