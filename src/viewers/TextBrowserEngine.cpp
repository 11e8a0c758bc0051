#include "TextBrowserEngine.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "FormWidgets.h"
#include "PageBounds.h"
#include "PageMovies.h"
#include "PageNormaliser.h"
#include "PercentPictures.h"
#include "ZoomDevice.h"
#include "pack/gPack.h"
#include "pack/gPackUtils.h"
#include "platform/PackBitmap.h"
#include "platform/TextCodec.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// How many times in a row pictures sized in percent are sized for a view whose width their sizes keep changing.
constexpr int kFitRounds = 3;

std::string BareName(const std::string& path) { return path.substr(ExtractFilePath(path).size()); }

// The course path a page wrote for a link or a resource, back from the URL Qt made of it.
std::string CourseReference(const QUrl& url) { return FromQString(QUrl::fromPercentEncoding(url.toEncoded())); }

QString StyleSheetFor(const std::string& reference, const std::string& folder) {
  std::string name = ResolvePath(reference, folder);
  if (!PackFileExists(name)) name = ProgramFolder() + BareName(reference);
  // A missing sheet leaves the page unstyled, without a message.
  if (!PackFileExists(name)) return QString();
  return ToQString(NormaliseStyleSheet(BoundStyleSheet(LoadPackText(name, ""))));
}

// The picture as decoded, or null; its file's bytes stay in `bytes`.
QImage PictureFor(const std::string& reference, const std::string& folder, qint64& budget, TPack& bytes) {
  std::string name = ResolvePath(reference, folder);
  if (LowerExtension(name) == ".gif" && !PackFileExists(name)) name = ProgramFolder() + BareName(name);
  if (!LoadPackFile(name, bytes)) return {};
  return DecodePicture(bytes.View(), PictureFormatOf(name), budget);
}

// Given a null picture Qt would look for the name on disk itself; a missing
// picture stays an empty spot instead.
QImage EmptyPicture() {
  QImage empty(1, 1, QImage::Format_ARGB32);
  empty.fill(Qt::transparent);
  return empty;
}

// The picture's own reference, without the share of the width it was marked with.
std::string PictureReference(const std::string& reference) {
  const auto percent = PercentPicture(reference);
  return percent ? std::string(percent->Name) : reference;
}

QScrollBar* BarOf(const QTextBrowser& viewer, Qt::Orientation direction) {
  return direction == Qt::Horizontal ? viewer.horizontalScrollBar() : viewer.verticalScrollBar();
}

Qt::ScrollBarPolicy PolicyOf(const QTextBrowser& viewer, Qt::Orientation direction) {
  return direction == Qt::Horizontal ? viewer.horizontalScrollBarPolicy() : viewer.verticalScrollBarPolicy();
}

void SetPolicy(QTextBrowser& viewer, Qt::Orientation direction, Qt::ScrollBarPolicy policy) {
  if (direction == Qt::Horizontal) viewer.setHorizontalScrollBarPolicy(policy);
  else viewer.setVerticalScrollBarPolicy(policy);
}

// Pictures larger than the paper shrink to fit it, as browsers print them:
// a photograph would otherwise be cut at the page's edge.
void FitPicturesToPage(QTextDocument& document, QSizeF page) {
  struct TFit {
    int Position, Length;
    QTextImageFormat Format;
  };
  std::vector<TFit> fits;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage picture = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
      const double width = format.width() > 0 ? format.width() : picture.width();
      const double height = format.height() > 0 ? format.height() : picture.height();
      if (width <= 0 || height <= 0) continue;
      const double factor = std::min({1.0, page.width() / width, page.height() / height});
      if (factor >= 1.0) continue;
      format.setWidth(width * factor);
      format.setHeight(height * factor);
      fits.push_back({fragment.position(), fragment.length(), format});
    }
  for (const TFit& fit : fits) {
    QTextCursor cursor(&document);
    cursor.setPosition(fit.Position);
    cursor.setPosition(fit.Position + fit.Length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(fit.Format);
  }
}

}  // namespace

// --- THtmlViewer ------------------------------------------------------------

THtmlViewer::THtmlViewer(QWidget* parent, TFormModel& forms)
    : QTextBrowser(parent),
      FFormWidgets(new TFormWidgets(this, forms)),
      FPercentPictures(new TPercentPictures),
      FMovies(new TPageMovies(*this)) {
  setFrameShape(QFrame::NoFrame);
  // Pages are read, never typed in: a caret would only suggest they can be
  // (Qt draws one whenever keyboard selection is on).
  setCursorWidth(0);
  // Every link goes to the view, which knows commands, pictures and the pack.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  // Pages were written for renderers whose text, unless the course names a
  // font, was 12 pt (16 px) Times: a Times-metric serif keeps their lines,
  // tables and pictures where their authors put them. In points, so that zoom grows it.
  QFont font(QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPointSize(12);
  document()->setDefaultFont(font);
  // The form widgets follow the text wherever it moves.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, FFormWidgets, &TFormWidgets::Place);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, FFormWidgets, &TFormWidgets::Place);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, FFormWidgets,
          &TFormWidgets::Place);
}

THtmlViewer::~THtmlViewer() {
  // The layout must not outlive its device unaware.
  document()->documentLayout()->setPaintDevice(nullptr);
  // The widgets' keeper goes while this is still a text browser: the
  // teardown below hides and unfocuses the widgets, which it would hear.
  delete FFormWidgets;
  FFormWidgets = nullptr;
}

void THtmlViewer::SetZoom(double zoom) {
  if (zoom == Zoom() || zoom <= 0) return;
  QScrollBar* bar = verticalScrollBar();
  const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
  std::unique_ptr<TZoomDevice> device = zoom == 1.0 ? nullptr : std::make_unique<TZoomDevice>(zoom);
  document()->documentLayout()->setPaintDevice(device.get());
  FZoomDevice = std::move(device);
  FFormWidgets->SetZoom(zoom);
  document()->markContentsDirty(0, document()->characterCount());
  FitPercentPictures();
  // The reader stays at the same part of the page.
  bar->setValue(static_cast<int>(std::lround(at * bar->maximum())));
  FFormWidgets->Place();
}

double THtmlViewer::Zoom() const { return FZoomDevice ? FZoomDevice->Zoom() : 1.0; }

void THtmlViewer::FitPercentPictures() {
  if (FPercentPictures->Empty()) return;
  // A hidden view sizes them when it shows, laid out for its width then.
  if (!isVisible()) {
    FLayoutPending = true;
    return;
  }
  // Sized, the pictures may bring the scroll bar or take it away, which
  // resizes the view and asks again: then they are sized once more after
  // this, never amid it, if the view's width changed; a page that would
  // bring and take the bar for ever stops after a few rounds.
  if (FFitting) {
    FFitAgain = true;
    return;
  }
  FFitting = true;
  for (int round = 0; round < kFitRounds; ++round) {
    FFitAgain = false;
    const int width = viewport()->width();
    FPercentPictures->Fit(*document());
    if (!FFitAgain || viewport()->width() == width) break;
  }
  FFitting = false;
}

// The document's base URL stays empty, so a reference reaches here as the page
// wrote it and is taken against the current file's folder as a course path.
QVariant THtmlViewer::loadResource(int type, const QUrl& name) {
  if (name.scheme() == QLatin1String("kvform")) return FFormWidgets->Placeholder(name.path().toInt());
  const std::string reference = CourseReference(name);
  const std::string folder = ExtractFilePath(FCurrentFile);
  if (type == QTextDocument::StyleSheetResource) return StyleSheetFor(reference, folder);
  if (type == QTextDocument::ImageResource) {
    if (!FGiven.Path.empty() && ResolvePath(PictureReference(reference), folder) == FGiven.Path) return FGiven.Picture;
    TPack bytes;
    const QImage picture = PictureFor(PictureReference(reference), folder, FPictureBudget, bytes);
    if (picture.isNull()) return EmptyPicture();
    FMovies->Offer(name, bytes.View(), picture, FPictureBudget);
    return picture;
  }
  // Anything else is not read at all: a null answer would send Qt to the disk.
  return QString();
}
void THtmlViewer::paintEvent(QPaintEvent* event) {
  QTextBrowser::paintEvent(event);
  if (FInlineBorders.Empty()) return;
  QPainter painter(viewport());
  const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
  painter.translate(-scrolled);
  FInlineBorders.Draw(painter, *document(), QRectF(event->rect()).translated(scrolled), Zoom());
}

bool THtmlViewer::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTextBrowser::viewportEvent(event);
  // The engine shows the title of the text under the mouse; a frame's mark is no title.
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = TInlineBorders::Tip(cursorForPosition(help->pos()).charFormat().toolTip());
  if (tip.isEmpty()) QToolTip::hideText();
  else QToolTip::showText(help->globalPos(), tip, viewport());
  return true;
}

void THtmlViewer::resizeEvent(QResizeEvent* event) {
  // A view on a screen nobody sees (a page of the book not shown, a window
  // still being built) is laid out once it shows, not at every resize: a
  // page laid out there is work nobody sees, and rendering the window (a
  // screenshot) resizes every hidden page.
  if (!isVisible() && event->oldSize().width() != event->size().width()) {
    FLayoutPending = true;
    return;
  }
  QTextBrowser::resizeEvent(event);
  if (event->oldSize().width() != event->size().width()) FitPercentPictures();
  FFormWidgets->Place();
}

void THtmlViewer::scrollToAnchor(const QString& name) {
  // Qt finds the anchor by the caret's rectangle there, empty at width 0.
  setCursorWidth(1);
  QTextBrowser::scrollToAnchor(name);
  setCursorWidth(0);
}

void THtmlViewer::showEvent(QShowEvent* event) {
  // Qt jumps here to an anchor asked for while the view was hidden.
  setCursorWidth(1);
  QTextBrowser::showEvent(event);
  setCursorWidth(0);
  FMovies->SetRunning(true);
  if (!FLayoutPending) return;
  FLayoutPending = false;
  QResizeEvent resize(size(), QSize(-1, -1));
  resizeEvent(&resize);
}

void THtmlViewer::hideEvent(QHideEvent* event) {
  QTextBrowser::hideEvent(event);
  // Nobody sees the pictures move: they wait where they are.
  FMovies->SetRunning(false);
}

// --- TTextBrowserEngine -----------------------------------------------------

TTextBrowserEngine::TTextBrowserEngine(QWidget* parent) : TPageEngine(parent), FViewer(new THtmlViewer(parent, FForms)) {
  connect(FViewer, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& link) { emit LinkActivated(CourseReference(link)); });
  connect(FViewer, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
          [this](const QUrl& link) { emit LinkHovered(link.isEmpty() ? std::string() : CourseReference(link)); });
  for (const Qt::Orientation direction : {Qt::Horizontal, Qt::Vertical})
    connect(BarOf(*FViewer, direction), &QScrollBar::rangeChanged, this, &TPageEngine::ReachChanged);
  // A found word has to stand out on any page, also while the search window
  // has the focus: a marker's yellow under black text, whether the view is
  // active or not.
  QPalette palette = FViewer->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, QColor(0xFF, 0xD5, 0x4F));
    palette.setColor(group, QPalette::HighlightedText, Qt::black);
  }
  FViewer->setPalette(palette);
}

TTextBrowserEngine::~TTextBrowserEngine() = default;

QWidget* TTextBrowserEngine::Widget() { return FViewer; }

QWidget* TTextBrowserEngine::Surface() { return FViewer->viewport(); }

void TTextBrowserEngine::GivePicture(const std::string& path, const QImage& picture) {
  FViewer->FGivenNext = {path, picture};
}

void TTextBrowserEngine::SetPage(const QString& html, const std::string& file) {
  // Set first: the page's references are taken against its folder while it is parsed and laid out.
  FViewer->FCurrentFile = file;
  FViewer->FGiven = std::move(FViewer->FGivenNext);
  FViewer->FGivenNext = {};
  FViewer->FPictureBudget = THtmlViewer::kPagePictureBudget;
  FViewer->Movies().Clear();
  // The form controls become placeholders first, so that the bounds hold
  // the page as the engine reads it.
  const std::string page = BoundPage(FViewer->FormWidgets().Prepare(NormalisePage(CutPage(html.toStdString()))));
  SetHtmlKeepingBars(QString::fromStdString(page));
  FViewer->FInlineBorders.Find(*FViewer->document(), page.find(kInlineBorderMark) != std::string::npos);
  FViewer->PercentPictures().Find(*FViewer->document(), page.find(kPercentPicturePrefix) != std::string::npos);
  FViewer->FitPercentPictures();
  FViewer->FormWidgets().Place();
}

// Taking a page, the viewer empties itself first: a bar that showed would
// hide and come back, and each time the page would be laid out anew for the
// changed width (a long table three times over). A bar that shows stays
// while the page changes; whether it still should is asked once, after.
void TTextBrowserEngine::SetHtmlKeepingBars(const QString& html) {
  struct TKept {
    Qt::Orientation Direction;
    Qt::ScrollBarPolicy Policy;
  };
  std::vector<TKept> kept;
  {
    const QSignalBlocker quiet(this);
    for (const Qt::Orientation direction : {Qt::Horizontal, Qt::Vertical}) {
      if (!BarOf(*FViewer, direction)->isVisible()) continue;
      const Qt::ScrollBarPolicy policy = PolicyOf(*FViewer, direction);
      kept.push_back({direction, policy});
      SetPolicy(*FViewer, direction, Qt::ScrollBarAlwaysOn);
    }
    FViewer->setHtml(html);
    for (const TKept& bar : kept) SetPolicy(*FViewer, bar.Direction, bar.Policy);
  }
  emit ReachChanged();
}

QString TTextBrowserEngine::Title() const { return FViewer->documentTitle(); }

QString TTextBrowserEngine::PlainText() const { return FViewer->toPlainText(); }

void TTextBrowserEngine::ScrollToAnchor(const QString& name) { FViewer->scrollToAnchor(name); }

int TTextBrowserEngine::Position(Qt::Orientation direction) const { return BarOf(*FViewer, direction)->value(); }

void TTextBrowserEngine::SetPosition(Qt::Orientation direction, int position) {
  BarOf(*FViewer, direction)->setValue(position);
}

int TTextBrowserEngine::Reach(Qt::Orientation direction) const { return BarOf(*FViewer, direction)->maximum(); }

void TTextBrowserEngine::ShowBar(Qt::Orientation direction, bool shown) {
  SetPolicy(*FViewer, direction, shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool TTextBrowserEngine::Find(const QString& text) {
  const QTextCursor before = FViewer->textCursor();
  bool found = FViewer->find(text);
  if (!found) {
    FViewer->setTextCursor(QTextCursor(FViewer->document()));
    found = FViewer->find(text);
  }
  if (!found) FViewer->setTextCursor(before);
  else CentreSelection();
  return found;
}

int TTextBrowserEngine::SelectionStart() const {
  const QTextCursor cursor = FViewer->textCursor();
  return cursor.hasSelection() ? cursor.selectionStart() : -1;
}

int TTextBrowserEngine::SelectionLength() const {
  const QTextCursor cursor = FViewer->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

int TTextBrowserEngine::Caret() const { return FViewer->textCursor().position(); }

void TTextBrowserEngine::Select(int start, int length) {
  QTextCursor cursor(FViewer->document());
  const int last = cursor.document()->characterCount() - 1;
  cursor.setPosition(std::clamp(start, 0, last));
  cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
  FViewer->setTextCursor(cursor);
  CentreSelection();
}

void TTextBrowserEngine::CentreSelection() {
  // Qt scrolls only as far as the caret needs; a hit at the very edge of the
  // view is easily missed, so it comes to the middle where the eye looks.
  FViewer->ensureCursorVisible();
  QTextCursor start = FViewer->textCursor();
  start.setPosition(start.selectionStart());
  const QRect at = FViewer->cursorRect(start);
  QScrollBar* bar = BarOf(*FViewer, Qt::Vertical);
  bar->setValue(bar->value() + at.center().y() - FViewer->viewport()->height() / 2);
}

void TTextBrowserEngine::Copy() { FViewer->copy(); }

void TTextBrowserEngine::SelectAll() {
  FViewer->setFocus();
  FViewer->selectAll();
}

void TTextBrowserEngine::SetSelectable(bool selectable) {
  const Qt::TextInteractionFlags links = Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard;
  FViewer->setTextInteractionFlags(selectable ? links | Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                              : links);
}

bool TTextBrowserEngine::Selectable() const {
  return FViewer->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
}

void TTextBrowserEngine::SetDefaultFont(const QFont& font) { FViewer->document()->setDefaultFont(font); }

QFont TTextBrowserEngine::DefaultFont() const { return FViewer->document()->defaultFont(); }

void TTextBrowserEngine::SetBackground(const QColor& colour) {
  QPalette palette = FViewer->palette();
  palette.setColor(QPalette::Base, colour);
  FViewer->setPalette(palette);
}

std::vector<QPicture> TTextBrowserEngine::LayOutPages(const TPrintLayout& layout) {
  const QTextDocument& shown = *FViewer->document();
  const std::unique_ptr<QTextDocument> document(shown.clone());
  // The copy reads no resources of its own: it gets the pictures the page
  // shows (an animation as it starts: paper shows no movie), and each form
  // control as it looks now in place of its placeholder.
  for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QUrl name(format.toImageFormat().name());
      const QImage still = FViewer->Movies().Still(name);
      document->addResource(QTextDocument::ImageResource, name,
                            still.isNull() ? shown.resource(QTextDocument::ImageResource, name) : QVariant(still));
    }
  const TFormWidgets& controls = FViewer->FormWidgets();
  for (const TFormModel::TControl& control : FForms.Controls())
    document->addResource(QTextDocument::ImageResource, TFormWidgets::PlaceholderUrl(control.Index),
                          controls.Picture(control.Index));
  const double scale = layout.Scale > 0 ? layout.Scale : 1.0;
  const QSizeF page(layout.Body.width() / scale, layout.Body.height() / scale);
  std::vector<QPicture> pages;
  if (page.width() < 1 || page.height() < 1) return pages;
  document->setPageSize(page);
  FViewer->PercentPictures().Fit(*document);
  FitPicturesToPage(*document, page);
  const int count = document->pageCount();
  for (int number = 0; number < count; ++number) {
    QPicture picture;
    QPainter painter(&picture);
    painter.save();
    painter.translate(layout.Body.topLeft());
    painter.scale(scale, scale);
    const QRectF slice(0, number * page.height(), page.width(), page.height());
    painter.translate(0, -slice.top());
    painter.setClipRect(slice);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = slice;
    context.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(&painter, context);
    FViewer->FInlineBorders.Draw(painter, *document, slice, 1.0);
    painter.restore();
    // Over the page once it is drawn: a page with a background of its own would cover it.
    if (layout.Header) layout.Header(painter, number);
    painter.end();
    pages.push_back(std::move(picture));
    if (layout.OnPage && !layout.OnPage(number)) break;
  }
  return pages;
}

}  // namespace kv
