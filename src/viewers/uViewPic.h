// The enlarged-picture window: a picture link opens its picture here at its
// real size, or full screen when the screen cannot hold it, with a caption
// from a ".cap" file beside the picture, printing and dragging to scroll.
#pragma once

#include <QPointer>
#include <string>

#include "form/skForm.h"

class QLabel;
class QTimer;
class QToolButton;

namespace kv {

class TSkHtml;

class TfrmViewPic : public TfrmFORM {
  Q_OBJECT

 public:
  explicit TfrmViewPic(QWidget* parent = nullptr);
  // Loads the picture named relative to the page file (empty: the program's
  // folder), takes its caption and sizes the window. False, after a message,
  // when the picture is missing, corrupt or too large to decode.
  bool PreparePicture(const std::string& pageFile, const std::string& pictureFile);
  // Shows the window modally as the one open now, until it closes.
  void ShowAsCurrent();

  void sbFullScrinClick();
  void sbPrintClick();
  void mnuPRINTClick();
  void butCloseClick() { close(); }
  void TimerTimer();

  bool FullScreen() const { return FFullScreen; }
  const std::string& PictureFile() const { return FPictureFile; }
  std::string CaptionText() const;
  TSkHtml* View() const { return FView; }
  QToolButton* FullScreenButton() const { return butFullScrin; }

  // The window open now, if any: one at a time.
  static TfrmViewPic* Current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetFullScreen(bool on);

  QWidget* panelCaption = nullptr;
  QLabel* FTitle = nullptr;
  QToolButton* butPrint = nullptr;
  QToolButton* butFullScrin = nullptr;
  QToolButton* butClose = nullptr;
  QTimer* Timer = nullptr;
  TSkHtml* FView = nullptr;
  std::string FPictureFile;
  QString FCaption;  // the whole caption; the strip shows as much as fits
  bool FFullScreen = false;
};

// Opens the picture named relative to the page in the enlarged-picture
// window, modally; nothing happens while one is already open.
void ShowPictureWindow(const std::string& pageFile, const std::string& pictureFile);

}  // namespace kv
