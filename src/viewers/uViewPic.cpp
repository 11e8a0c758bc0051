#include "uViewPic.h"

#include <algorithm>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "PageEngine.h"
#include "PrintHooks.h"
#include "pack/gPack.h"
#include "platform/PackBitmap.h"
#include "platform/TextCodec.h"
#include "skHTML.h"
#include "util/Cp1251.h"
#include "util/Messages.h"
#include "util/TextLines.h"
#include "util/uUtils.h"

namespace kv {

namespace {

constexpr int kStripHeight = 25;
constexpr int kEscapeDelayMs = 800;
// Room around the picture for the page's margin and the view's frame.
constexpr int kPageSlack = 16;

TfrmViewPic*& CurrentWindow() {
  static TfrmViewPic* window = nullptr;
  return window;
}

std::string DefaultCaption() { return Utf8ToCp1251("Увеличенное изображение"); }

// The caption file sits beside the picture, named like it with ".cap".
std::string CaptionFileOf(const std::string& picture) {
  return picture.substr(0, picture.size() - LowerExtension(picture).size()) + ".cap";
}

std::string ReadCaption(const std::string& picture) {
  const std::string file = CaptionFileOf(picture);
  TPack pack;
  if (!LoadPackFile(file, pack)) return DefaultCaption();
  const std::vector<std::string> lines = SplitLines(pack.View());
  // An empty first line would leave the window nameless: the usual caption stays.
  if (lines.empty() || lines.front().find_first_not_of(" \t") == std::string::npos) return DefaultCaption();
  return lines.front();
}

// A printer drawn in the strip's text colour: the strip's fonts have no printer sign.
QIcon PrinterIcon(const QColor& colour) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(colour, 1.2));
  painter.drawRect(QRectF(4.5, 1.5, 7, 4));    // the paper going in
  painter.drawRect(QRectF(1.5, 5.5, 13, 6));   // the body
  painter.fillRect(QRectF(4.5, 9.5, 7, 5), colour);  // the printed sheet
  return QIcon(picture);
}

QToolButton* AddButton(QWidget* strip, const char* name, const char* text, const std::string& hint) {
  auto* button = new QToolButton(strip);
  button->setObjectName(name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(ToQString(hint));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(26, 22);
  strip->layout()->addWidget(button);
  return button;
}

}  // namespace

TfrmViewPic::TfrmViewPic(QWidget* parent) : TfrmFORM(parent) {
  setObjectName("frmViewPic");
  SetHideCaption(true);
  SetSizeable(true);
  SetCaption(ToQString(DefaultCaption()));
  FEscClose = false;
  // The window's own title strip: caption, print, full screen, close; pressing it moves the window.
  panelCaption = new QWidget(ClientArea());
  panelCaption->setObjectName("caption_strip");
  panelCaption->setAttribute(Qt::WA_StyledBackground);
  panelCaption->setFixedHeight(kStripHeight);
  auto* layout = new QHBoxLayout(panelCaption);
  layout->setContentsMargins(10, 0, 2, 0);
  layout->setSpacing(2);
  FTitle = new QLabel(panelCaption);
  FTitle->setObjectName("caption_title");
  // The caption takes the room the strip has, never more: it is cut to fit.
  FTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(FTitle, 1);
  FTitle->setText(windowTitle());
  butPrint = AddButton(panelCaption, "butPrint", "", Utf8ToCp1251("Печать"));
  butPrint->setIcon(PrinterIcon(QColor(0xDC, 0xEF, 0xE5)));
  butFullScrin = AddButton(panelCaption, "butFullScrin", "□", Utf8ToCp1251("Развернуть на весь экран"));
  butClose = AddButton(panelCaption, "butClose", "✕", Utf8ToCp1251("Закрыть"));
  connect(butPrint, &QToolButton::clicked, this, [this] { sbPrintClick(); });
  connect(butFullScrin, &QToolButton::clicked, this, [this] { sbFullScrinClick(); });
  connect(butClose, &QToolButton::clicked, this, [this] { butCloseClick(); });
  panelCaption->installEventFilter(this);
  FTitle->installEventFilter(this);
  ClientArea()->layout()->setSpacing(0);
  ClientArea()->layout()->addWidget(panelCaption);

  FView = new TSkHtml(ClientArea());
  FView->setObjectName("FView");
  // Dragging the picture scrolls it; there is no text to select.
  FView->SetDragScroll(true);
  // Around the picture lies the window's colour, not a blank page's white.
  FView->Engine().SetBackground(palette().color(QPalette::Window));
  ClientArea()->layout()->addWidget(FView);
  SetMinimumFrameSize(250, 200);

  auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  connect(print, &QShortcut::activated, this, [this] { mnuPRINTClick(); });
  // An Escape still on its way from the page below must not close the
  // window the moment it opens: Escape closes it only after a moment.
  Timer = new QTimer(this);
  Timer->setSingleShot(true);
  Timer->setInterval(kEscapeDelayMs);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  Timer->start();
}

TfrmViewPic* TfrmViewPic::Current() { return CurrentWindow(); }

std::string TfrmViewPic::CaptionText() const { return FromQString(windowTitle()); }

bool TfrmViewPic::PreparePicture(const std::string& pageFile, const std::string& pictureFile) {
  const std::string folder = ExtractFilePath(pageFile.empty() ? ProgramFolder() : pageFile);
  const std::string path = ResolvePath(pictureFile, folder);
  // Decoded here under the player's limits before the page shows it: a
  // missing, corrupt or giant picture is refused with a message.
  const QImage image = ReadShownPicture(path);
  if (image.isNull()) return false;
  FPictureFile = path;
  // The page shows the picture decoded here rather than decoding it again; an
  // animated GIF is left to the page, which plays it.
  if (qstrcmp(PictureFormatOf(path), "GIF") != 0) FView->Engine().GivePicture(path, image);
  FView->ShowPicture(pageFile.empty() ? ProgramFolder() : pageFile, pictureFile);
  FCaption = ToQString(ReadCaption(path));
  SetCaption(FCaption);
  FTitle->setToolTip(FCaption);

  // The window's size for the picture: the picture with the page's margin
  // and the view's frame around it, the title strip above, and whatever the
  // page still reaches past the view once laid out.
  resize(image.width() + kPageSlack, image.height() + kStripHeight + kPageSlack);
  LayOutNow();
  const int neededWidth = width() + FView->Engine().Reach(Qt::Horizontal) + 1;
  const int neededHeight = height() + FView->Engine().Reach(Qt::Vertical) + 1;
  const QScreen* screen = QApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  if (area.width() >= neededWidth && area.height() >= neededHeight) {
    SetMinimumFrameSize(neededWidth, neededHeight);
    resize(neededWidth, neededHeight);
    move(area.center() - rect().center());
    SetFullScreen(false);
  } else {
    SetFullScreen(true);
  }
  return true;
}

void TfrmViewPic::SetFullScreen(bool on) {
  FFullScreen = on;
  const std::string hint = on ? Utf8ToCp1251("Свернуть в окно") : Utf8ToCp1251("Развернуть на весь экран");
  butFullScrin->setToolTip(ToQString(hint));
  butFullScrin->setText(QString::fromUtf8(on ? "❐" : "□"));
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  setWindowState(on ? Qt::WindowMaximized : Qt::WindowNoState);
  if (wasVisible) show();
}

void TfrmViewPic::sbFullScrinClick() { SetFullScreen(!FFullScreen); }

void TfrmViewPic::sbPrintClick() {
  // The preview must not open behind a window that stays on top.
  if (FFullScreen) {
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
  }
  PreviewViewer(this, *FView, false);
}

void TfrmViewPic::mnuPRINTClick() { PreviewViewer(this, *FView, false); }

void TfrmViewPic::TimerTimer() { FEscClose = true; }

void TfrmViewPic::ShowAsCurrent() {
  CurrentWindow() = this;
  ShowModal();
  CurrentWindow() = nullptr;
}

bool TfrmViewPic::eventFilter(QObject* watched, QEvent* event) {
  // A window as narrow as a small picture cannot hold a long caption: it
  // ends in "…" there, and the whole of it is the strip's tooltip.
  if (watched == FTitle && event->type() == QEvent::Resize)
    FTitle->setText(FTitle->fontMetrics().elidedText(FCaption, Qt::ElideRight, std::max(FTitle->width(), 0)));
  if ((watched == panelCaption || watched == FTitle) && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && !IsMaximised() && windowHandle()) windowHandle()->startSystemMove();
    return true;
  }
  return TfrmFORM::eventFilter(watched, event);
}

void ShowPictureWindow(const std::string& pageFile, const std::string& pictureFile) {
  if (TfrmViewPic::Current()) return;
  TfrmViewPic window(QApplication::activeWindow());
  if (!window.PreparePicture(pageFile, pictureFile)) return;
  window.ShowAsCurrent();
}

}  // namespace kv
