// The base of every window: a top-level widget whose frame is ours (no frame
// at all, or a caption strip with the border buttons), a hot-key table looked
// up before any control sees a key, closing by Escape, Ctrl+Alt+Q to restart,
// dragging by the surface, context help and a show effect. Interpreters fill it.
#pragma once

#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "command/skCommand.h"
#include "command/skHotKey.h"

class QEventLoop;
class QKeyEvent;
class QStackedWidget;

namespace kv {

class TCaptionStrip;
class TResizeGrip;

class TSkForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSkForm(QWidget* parent = nullptr);
  ~TSkForm() override;

  void SetContextHelp(bool on);
  void SetSizeable(bool on);
  void SetDialog(bool on);
  // hide_caption: true gives a window without border or caption strip.
  void SetHideCaption(bool on);
  void SetCaption(const QString& caption);
  void SetMinimumFrameSize(int width, int height);
  bool IsMaximised() const;
  // Puts the window where the user left it in an earlier run: it is not
  // centred when first shown, nor moved by anything that would place it anew.
  void PlaceAt(const QRect& bounds);
  bool Placed() const { return FPlaced; }
  // The maximise button's action: maximise or restore.
  void ToggleMaximise();

  // The page book of the interpreters, created by the first build.
  QStackedWidget* Notebook() const { return FNotebook; }
  QStackedWidget* EnsureNotebook();
  // Lays the window out at its current size now, also while it is hidden,
  // so that the page book's pages have their real size.
  void LayOutNow();
  // The area below the caption strip that holds the page book.
  QWidget* ClientArea() const { return FClient; }

  // The menu the caption strip offers on a right click (none: the form's own, empty).
  void SetSystemMenu(QMenu* menu) { FSystemMenu = menu; }
  QMenu* SystemMenu() const { return FSystemMenu; }

  // Lets presses on `widget` drag its window while the window's FDragAnywhere is on.
  static void ConnectDrag(QWidget* widget);

  // The object that acts on the form's signals: the interpreter built or
  // activated last. The others built on the form leave them alone.
  void SetRoute(QObject* route) { FRoute = route; }
  QObject* Route() const { return FRoute; }

  // What the form does with a key press: hot keys, Escape, Ctrl+Alt+Q.
  // True when the key was used.
  bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);
  // Whether a hot key's command is being sent now: a key stands for the
  // mouse, so the buttons its command presses must be ones the mouse could.
  static bool SendingKeyCommand();
  // Context help: runs the help command with the mouse position.
  void RunHelp(const QPoint& screenPosition);

  std::string FShowEffect;
  bool FEscClose = false;
  bool FDragAnywhere = false;
  std::string FStructFile;
  std::string FStartCommand;
  bool FContextHelp = false;
  bool FSizeable = true;
  QFont FMessageFont;
  std::string FMaximisedButtons;
  std::string FNormalButtons;
  TSkHotKey FHotKeys;
  QColor FPageColor;  // invalid: none
  std::string FHelpCommand;

 signals:
  // A hot key or the context help asks for a command string.
  void Action(const kv::RHelpAction& action);
  // The frame is about to take a new size: the controls still have their old ones.
  void FrameResizing();
  // The client area has its new size, its layouts settled (once per burst of resizes).
  void ResizeForm(int width, int height);
  // The frame's maximise button was used; the argument tells whether the
  // window is maximised at that moment (before the change).
  void Maximise(bool maximised);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  static bool KeepsKey(QWidget& widget, const QKeyEvent& key);
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void StartDrag();
  // The resize grips along the edges: shown while the window may be resized.
  void PlaceGrips();

  QWidget* FClient = nullptr;
  QStackedWidget* FNotebook = nullptr;
  TCaptionStrip* FStrip = nullptr;
  QPointer<QMenu> FSystemMenu;
  bool FHideCaption = true;
  bool FResizePending = false;
  bool FShownOnce = false;
  bool FPlaced = false;
  QPointer<QObject> FRoute;
  std::vector<TResizeGrip*> FGrips;
};

// The plain window that "form_show" fills from a description.
class TfrmFORM : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmFORM(QWidget* parent = nullptr);
  // Shows the window modally and returns its modal result when it closes.
  int ShowModal();
  void CloseWithResult(int result);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QEventLoop* FLoop = nullptr;
  int FModalResult = 0;
};

}  // namespace kv
