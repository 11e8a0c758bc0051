#include "skForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/AccessibleRole.h"
#include "platform/KeyCodes.h"
#include "platform/Translation.h"

namespace kv {

// Hot-key commands being sent now (a key's command may open a window whose keys send more).
static int gKeyCommands = 0;

// The caption strip of a window that shows its caption: title and border buttons.
class TCaptionStrip : public QWidget {
 public:
  explicit TCaptionStrip(TSkForm* form) : QWidget(form), FForm(form) {
    setObjectName("caption_strip");
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(28);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 2, 0);
    layout->setSpacing(2);
    FTitle = new QLabel(this);
    FTitle->setObjectName("caption_title");
    layout->addWidget(FTitle, 1);
    FHelp = AddButton(layout, "?", QT_TRANSLATE_NOOP("Form", "Справка"), "caption_help",
                      [this] { FForm->RunHelp(QCursor::pos()); });
    FMinimise = AddButton(layout, "–", QT_TRANSLATE_NOOP("Form", "Свернуть"), "caption_minimise",
                          [this] { FForm->showMinimized(); });
    FMaximise = AddButton(layout, "□", QT_TRANSLATE_NOOP("Form", "Развернуть"), "caption_maximise",
                          [this] { FForm->ToggleMaximise(); });
    AddButton(layout, "✕", QT_TRANSLATE_NOOP("Form", "Закрыть"), "caption_close", [this] { FForm->close(); });
    FHelp->hide();
  }

  void SetTitle(const QString& title) { FTitle->setText(title); }
  QToolButton* FHelp;
  QToolButton* FMinimise;
  QToolButton* FMaximise;

 protected:
  // The window moves once the pressed mouse travels: a move started at the
  // press would take the pointer away from the strip, and the second click of
  // a double-click would never arrive.
  void mousePressEvent(QMouseEvent* event) override {
    FPressed = event->button() == Qt::LeftButton;
    FPressAt = event->globalPosition().toPoint();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!FPressed || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->globalPosition().toPoint() - FPressAt).manhattanLength() < QApplication::startDragDistance()) return;
    FPressed = false;
    if (!FForm->IsMaximised() && FForm->windowHandle()) FForm->windowHandle()->startSystemMove();
  }
  void mouseReleaseEvent(QMouseEvent*) override { FPressed = false; }
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (QMenu* menu = FForm->SystemMenu()) menu->popup(event->globalPos());
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && !FMaximise->isHidden()) FForm->ToggleMaximise();
  }

 private:
  // `sign` is what the button shows, `meaning` what it does (its hint, and
  // what a screen reader says in place of the sign).
  template <typename F>
  QToolButton* AddButton(QHBoxLayout* layout, const char* sign, const char* meaning, const char* name, F onClick) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(sign));
    button->setToolTip(Tr("Form", meaning));
    button->setAccessibleName(Tr("Form", meaning));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(26, 22);
    connect(button, &QToolButton::clicked, this, onClick);
    layout->addWidget(button);
    return button;
  }

  TSkForm* FForm;
  QLabel* FTitle;
  bool FPressed = false;
  QPoint FPressAt;
};

// A thin strip along an edge or a corner of a sizeable window, where the
// mouse resizes it: the window system does it where it can, this strip
// otherwise.
class TResizeGrip : public QWidget {
 public:
  TResizeGrip(TSkForm* form, Qt::Edges edges) : QWidget(form), FForm(form), FEdges(edges) {
    setObjectName("resize_grip");
    const bool horizontal = edges == Qt::LeftEdge || edges == Qt::RightEdge;
    const bool vertical = edges == Qt::TopEdge || edges == Qt::BottomEdge;
    const bool falling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
    setCursor(horizontal ? Qt::SizeHorCursor
              : vertical ? Qt::SizeVerCursor
              : falling  ? Qt::SizeFDiagCursor
                         : Qt::SizeBDiagCursor);
  }

  // Places the grip along its edge of a window of `size`.
  void Place(const QSize& size) {
    const int w = size.width();
    const int h = size.height();
    const int x = FEdges & Qt::LeftEdge ? 0 : FEdges & Qt::RightEdge ? w - kThickness : kCorner;
    const int y = FEdges & Qt::TopEdge ? 0 : FEdges & Qt::BottomEdge ? h - kThickness : kCorner;
    const bool corner = (FEdges & (Qt::LeftEdge | Qt::RightEdge)) && (FEdges & (Qt::TopEdge | Qt::BottomEdge));
    if (corner) return setGeometry(x + (FEdges & Qt::RightEdge ? kThickness - kCorner : 0),
                                   y + (FEdges & Qt::BottomEdge ? kThickness - kCorner : 0), kCorner, kCorner);
    if (FEdges == Qt::LeftEdge || FEdges == Qt::RightEdge) return setGeometry(x, kCorner, kThickness, h - 2 * kCorner);
    setGeometry(kCorner, y, w - 2 * kCorner, kThickness);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    if (FForm->windowHandle() && FForm->windowHandle()->startSystemResize(FEdges)) return;
    FDragging = true;
    FPressAt = event->globalPosition().toPoint();
    FStart = FForm->geometry();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!FDragging) return;
    const QPoint shift = event->globalPosition().toPoint() - FPressAt;
    const QSize least = FForm->minimumSize().expandedTo(QSize(kCorner * 3, kCorner * 3));
    QRect bounds = FStart;
    if (FEdges & Qt::LeftEdge) bounds.setLeft(std::min(FStart.left() + shift.x(), FStart.right() + 1 - least.width()));
    if (FEdges & Qt::RightEdge) bounds.setRight(std::max(FStart.right() + shift.x(), FStart.left() + least.width() - 1));
    if (FEdges & Qt::TopEdge) bounds.setTop(std::min(FStart.top() + shift.y(), FStart.bottom() + 1 - least.height()));
    if (FEdges & Qt::BottomEdge)
      bounds.setBottom(std::max(FStart.bottom() + shift.y(), FStart.top() + least.height() - 1));
    FForm->setGeometry(bounds);
  }
  void mouseReleaseEvent(QMouseEvent*) override { FDragging = false; }

 private:
  static constexpr int kThickness = 4;
  static constexpr int kCorner = 12;

  TSkForm* FForm;
  Qt::Edges FEdges;
  bool FDragging = false;
  QPoint FPressAt;
  QRect FStart;
};

TSkForm::TSkForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  SetAccessibleRole(this, QAccessible::Window);
  setWindowFlag(Qt::FramelessWindowHint, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FStrip = new TCaptionStrip(this);
  FStrip->hide();
  layout->addWidget(FStrip);
  FClient = new QWidget(this);
  FClient->setObjectName("client_area");
  layout->addWidget(FClient, 1);
  auto* clientLayout = new QVBoxLayout(FClient);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  for (const Qt::Edges edges : {Qt::Edges(Qt::LeftEdge), Qt::Edges(Qt::RightEdge), Qt::Edges(Qt::TopEdge),
                                 Qt::Edges(Qt::BottomEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                                 Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
    FGrips.push_back(new TResizeGrip(this, edges));
  qApp->installEventFilter(this);
  ConnectDrag(FClient);
}

TSkForm::~TSkForm() { qApp->removeEventFilter(this); }

QStackedWidget* TSkForm::EnsureNotebook() {
  if (FNotebook) return FNotebook;
  FNotebook = new QStackedWidget(FClient);
  FNotebook->setObjectName("notebook");
  FClient->layout()->addWidget(FNotebook);
  return FNotebook;
}

void TSkForm::SetContextHelp(bool on) {
  FContextHelp = on;
  FStrip->FHelp->setVisible(on);
}

void TSkForm::SetSizeable(bool on) {
  FSizeable = on;
  FStrip->FMaximise->setVisible(on);
  PlaceGrips();
}

void TSkForm::SetDialog(bool on) {
  FSizeable = !on;
  FStrip->FMinimise->setVisible(!on);
  FStrip->FMaximise->setVisible(!on);
  FEscClose = on;
  PlaceGrips();
}

void TSkForm::PlaceGrips() {
  const bool shown = FSizeable && !IsMaximised();
  for (TResizeGrip* grip : FGrips) {
    grip->setVisible(shown);
    if (!shown) continue;
    grip->Place(size());
    grip->raise();
  }
}

void TSkForm::SetHideCaption(bool on) {
  FHideCaption = on;
  FStrip->setVisible(!on);
}

void TSkForm::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  FStrip->SetTitle(caption);
}

void TSkForm::SetMinimumFrameSize(int width, int height) { setMinimumSize(std::max(0, width), std::max(0, height)); }

bool TSkForm::IsMaximised() const { return windowState() & Qt::WindowMaximized; }

void TSkForm::PlaceAt(const QRect& bounds) {
  setGeometry(bounds);
  FPlaced = true;
}

void TSkForm::ToggleMaximise() {
  if (!FSizeable) return;
  const bool maximised = IsMaximised();
  emit Maximise(maximised);
  if (maximised) showNormal();
  else showMaximized();
}

void TSkForm::ConnectDrag(QWidget* widget) {
  // The application-wide filter sees the presses; the mark says which widgets drag.
  if (widget) widget->setProperty("kvDrag", true);
}

void TSkForm::StartDrag() {
  if (!FDragAnywhere || IsMaximised() || !windowHandle()) return;
  windowHandle()->startSystemMove();
}

bool TSkForm::SendingKeyCommand() { return gKeyCommands > 0; }

bool TSkForm::HandleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const TShortCut shortCut = ShortCutOf(qtKey, modifiers);
  const int page = FNotebook ? FNotebook->currentIndex() : -1;
  if (const auto command = FHotKeys.Lookup(shortCut, page)) {
    struct TSending {
      TSending() { ++gKeyCommands; }
      ~TSending() { --gKeyCommands; }
    } sending;
    emit Action(RHelpAction{*command, 0, 0, 0});
    if (qtKey != Qt::Key_Escape || !FEscClose) return true;
  }
  if (qtKey == Qt::Key_Escape && FEscClose) {
    close();
    return true;
  }
  const auto mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (qtKey == Qt::Key_Q && mods == (Qt::ControlModifier | Qt::AltModifier)) {
    // Ctrl+Alt+Q restarts the player with the arguments it was started with.
    QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    QApplication::exit(0);
    return true;
  }
  return false;
}

bool TSkForm::KeepsKey(QWidget& widget, const QKeyEvent& key) {
  // A field of a page keeps the keys it edits with (Ctrl+A selecting its own
  // text, not the page; letters, arrows, Delete): the widget says which, as
  // it tells Qt's shortcuts.
  if (!widget.property("kvEditKeys").toBool()) return false;
  QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                  static_cast<ushort>(key.count()));
  probe.ignore();
  QCoreApplication::sendEvent(&widget, &probe);
  return probe.isAccepted();
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event) {
  // The application's filters see the window's resize before its layouts
  // pass the new size down to the controls.
  if (event->type() == QEvent::Resize && watched == this) emit FrameResizing();
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // A key event travels up from the focus widget to its parents; take it
    // once, where it starts.
    // (The window's own focus widget: the one keys go to while it is active.)
    const QWidget* focus = focusWidget();
    const bool start = focus ? widget == focus : widget == this;
    if (!start) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (KeepsKey(*widget, *key)) return false;
    return HandleKey(key->key(), key->modifiers());
  }
  if (event->type() == QEvent::MouseButtonPress && watched != this) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the widgets that were connected drag the window.
    if (mouse->button() == Qt::LeftButton && widget->property("kvDrag").toBool()) StartDrag();
  }
  return false;
}

void TSkForm::LayOutNow() {
  layout()->activate();
  FClient->layout()->activate();
  if (FNotebook) FNotebook->layout()->activate();
}

void TSkForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceGrips();
  // The handler runs once the layouts below have settled on the new size
  // (percentages are taken of the parents' new sizes), once per burst of resizes.
  if (FResizePending) return;
  FResizePending = true;
  QTimer::singleShot(0, this, [this] {
    FResizePending = false;
    emit ResizeForm(FClient->width(), FClient->height());
  });
}

void TSkForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Centred on the screen when first shown, at the size its description gave
  // it, unless it comes back where it was left.
  if (!FShownOnce && !FPlaced && !IsMaximised())
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  FShownOnce = true;
  if (FShowEffect.empty()) return;
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(500);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TSkForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const bool maximised = IsMaximised();
  FStrip->FMaximise->setText(QString::fromUtf8(maximised ? "❐" : "□"));
  const QString meaning = maximised ? Tr("Form", "Восстановить") : Tr("Form", "Развернуть");
  FStrip->FMaximise->setToolTip(meaning);
  FStrip->FMaximise->setAccessibleName(meaning);
  PlaceGrips();
}

void TSkForm::RunHelp(const QPoint& screenPosition) {
  if (!FContextHelp) return;
  QApplication::processEvents();
  emit Action(RHelpAction{FHelpCommand, 0, screenPosition.x(), screenPosition.y()});
}

TfrmFORM::TfrmFORM(QWidget* parent) : TSkForm(parent) { resize(783, 540); }

int TfrmFORM::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  show();
  QEventLoop loop;
  FLoop = &loop;
  loop.exec();
  FLoop = nullptr;
  return FModalResult;
}

void TfrmFORM::CloseWithResult(int result) {
  FModalResult = result;
  close();
}

void TfrmFORM::closeEvent(QCloseEvent* event) {
  TSkForm::closeEvent(event);
  if (FLoop) FLoop->quit();
}

}  // namespace kv
