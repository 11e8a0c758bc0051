// The image control: a picture from the course that can scale itself to its
// parent within a zoom range and keep itself centred there, and that the
// reader can print, save as a JPEG or make the desktop's wallpaper.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "PictureFit.h"
#include "controls/skControl.h"

namespace kv {

class TSkPopMenu;

class TSkImage : public QWidget, public TSkControl {
  Q_OBJECT

 public:
  explicit TSkImage(QWidget* parent);
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  // A click runs the action as it stands.
  RHelpAction FireAction(TControlContext&) override { return {FAction}; }

  // Reads and shows the picture; an empty name or the one shown changes nothing.
  void LoadPicture(const std::string& name);
  void SetScale(bool on);
  // Scaling waits while the window changes its size in steps (maximising,
  // closing), so that the picture is resampled once, at the end.
  void SuspendScale();
  void ResumeScale();
  // Whether the picture shown no longer has the size the parent calls for.
  bool NeedsRescale() const;
  void SetZoomRange(TZoomRange zoom) { FZoom = zoom; }
  // The picture drawn in the middle of the control instead of its corner.
  void SetCentre(bool on);
  void SetContextMenu(TSkPopMenu* menu);

  void PrintPicture();
  void SaveAsJpeg();
  void SetAsWallpaper();

  const std::string& FileName() const { return FFileName; }
  // The picture's own size, as read.
  QSize OriginalSize() const { return FOriginal.size(); }
  const QImage& Shown() const { return FShown; }
  bool ScaleOn() const { return FScaleOn; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<TPictureFit> FitFor(QSize picture) const;
  // Resamples the picture as read to the parent's size and shows it, when scaling is on.
  void Rescale();
  void ShowPicture(const QImage& picture);
  void MoveToMiddle();
  // Keeps the control in the middle of its parent, the picture fitted to it.
  void Recenter();

  bool FScaleSuspended = false;
  bool FSavedScale = false;
  bool FScaleOn = false;
  bool FCentre = false;
  bool FShowing = false;  // the control takes the size of a picture being shown
  std::string FFileName;
  TZoomRange FZoom;
  QImage FOriginal;  // as read: every resampling starts from it
  QImage FShown;
  QPointer<TSkPopMenu> FMenu;
};

}  // namespace kv
