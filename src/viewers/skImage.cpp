/*
 * A picture control that reads a picture once per name, keeps it as read in FOriginal, and shows
 * in FShown either that picture or a stretched copy that fits the parent within the FZoom limits.
 * While scaling is on, the control takes the shown picture's size and keeps itself in the middle
 * of its parent; an event filter on the parent rescales on the parent's resizes, and FShowing
 * tells resizeEvent that a resize came from showing a picture, so it only moves. SuspendScale and
 * ResumeScale store and restore whether scaling was on across a hide and a show. The picture as
 * read is also what is printed through a hidden HTML view, saved as JPEG or set as wallpaper.
 */
#include "skImage.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

#include "PrintHooks.h"
#include "controls/skPopMenu.h"
#include "form/skForm.h"
#include "platform/PackBitmap.h"
#include "platform/SaveDialog.h"
#include "platform/StretchPicture.h"
#include "platform/SystemServices.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "platform/Wallpaper.h"
#include "platform/skValues.h"
#include "skHTML.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// JPEG keeps no transparency: transparent parts are saved white, as they show on a page.
QImage Opaque(const QImage& picture) {
  if (!picture.hasAlphaChannel()) return picture;
  // Drawing the picture over a white RGB32 image blends its transparent and half-transparent parts
  // with white.
  QImage opaque(picture.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  QPainter painter(&opaque);
  painter.drawImage(0, 0, picture);
  return opaque;
}

// The suggestion keeps the picture's base name and puts it in the pictures folder, or else in the
// home folder: "maps/river.png" gives ".../river.jpg", and a picture with no name gives
// "picture.jpg".
QString SuggestedJpeg(const std::string& picture) {
  const QString name = QFileInfo(ToQString(DisplayPath(picture))).completeBaseName();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  return folder + '/' + (name.isEmpty() ? QStringLiteral("picture") : name) + ".jpg";
}

}  // namespace

TSkImage::TSkImage(QWidget* parent) : QWidget(parent) {
  // The parent's resizes reach eventFilter, which keeps a scaling picture fitted to the parent.
  if (parent) parent->installEventFilter(this);
}

bool TSkImage::ApplyKey(const std::string& key, const std::string& value, TControlContext& context) {
  if (key == "load") LoadPicture(value);
  else if (key == "scale") SetScale(ParseBool(value, false));
  else if (key == "max_scale") FZoom.Max = ZoomOfPercent(StrToInt(value));
  else if (key == "min_scale") FZoom.Min = ZoomOfPercent(StrToInt(value));
  else if (key == "menu") SetContextMenu(context.Find<TSkPopMenu>(value));
  else if (key == "center") SetCentre(ParseBool(value, false));
  else if (key == "move") {
    if (ParseBool(value, false)) TSkForm::ConnectDrag(this);
  } else return false;
  return true;
}

void TSkImage::LoadPicture(const std::string& name) {
  // Naming the picture already shown again neither rereads nor rescales it, and an empty name
  // leaves everything as it is.
  if (name.empty() || name == FFileName) return;
  FFileName = name;
  FOriginal = ReadShownPicture(name);
  // No fit is asked for when scaling is off or when there is no parent; the picture is then shown
  // as read.
  const std::optional<TPictureFit> fit = FScaleOn ? FitFor(FOriginal.size()) : std::nullopt;
  ShowPicture(fit ? StretchPicture(FOriginal, {fit->Size.Width, fit->Size.Height}) : FOriginal);
  Recenter();
}

std::optional<TPictureFit> TSkImage::FitFor(QSize picture) const {
  const QWidget* parent = parentWidget();
  if (!parent) return std::nullopt;
  return FitPicture({parent->width(), parent->height()}, {picture.width(), picture.height()}, FZoom, kMaxPictureSide);
}

void TSkImage::ShowPicture(const QImage& picture) {
  FShown = picture;
  // A scaled picture gives the control its size; otherwise the control keeps
  // the size its description gave it.
  if (FScaleOn && !picture.isNull() && picture.size() != size()) {
    // The flag lets resizeEvent know that this resize comes from showing a picture, so it only
    // moves instead of fitting again.
    FShowing = true;
    resize(picture.size());
    FShowing = false;
  }
  update();
}

void TSkImage::SetScale(bool on) {
  FScaleOn = on;
  if (on) Rescale();
}

void TSkImage::SuspendScale() {
  // The state saved here is what ResumeScale puts back; ResumeScale does nothing unless this ran
  // first.
  FSavedScale = FScaleOn;
  SetScale(false);
  FScaleSuspended = true;
}

void TSkImage::ResumeScale() {
  if (!FScaleSuspended) return;
  FScaleSuspended = false;
  SetScale(FSavedScale);
}

bool TSkImage::NeedsRescale() const {
  // A hidden control, scaling turned off or no picture read means nothing to fit; otherwise a
  // rescale is needed only when the fitting size differs from what is shown.
  if (isHidden() || !FScaleOn || FOriginal.isNull()) return false;
  const std::optional<TPictureFit> fit = FitFor(FOriginal.size());
  return fit && QSize(fit->Size.Width, fit->Size.Height) != FShown.size();
}

void TSkImage::Rescale() {
  if (!FScaleOn || FOriginal.isNull()) return;
  const std::optional<TPictureFit> fit = FitFor(FOriginal.size());
  if (!fit) return;
  const QSize size(fit->Size.Width, fit->Size.Height);
  // An unchanged size shows nothing new, which spares a resize and a repaint.
  if (size == FShown.size()) return;
  // Always from the picture as read: resampling a resampled picture would blur it.
  ShowPicture(fit->Unscaled ? FOriginal : StretchPicture(FOriginal, size));
}

void TSkImage::SetCentre(bool on) {
  FCentre = on;
  update();
}

void TSkImage::SetContextMenu(TSkPopMenu* menu) {
  FMenu = menu;
  setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  // Whatever was connected before is cut first, so a right click opens only the latest menu.
  disconnect(this, &QWidget::customContextMenuRequested, nullptr, nullptr);
  if (!menu) return;
  connect(this, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint& at) { menu->popup(mapToGlobal(at)); });
}

void TSkImage::MoveToMiddle() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  // Integer division truncates toward zero, as the layout always has.
  move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

void TSkImage::Recenter() {
  MoveToMiddle();
  // The move comes first; a rescale then resizes the control, and resizeEvent moves it again for
  // the new size.
  if (NeedsRescale()) Rescale();
}

void TSkImage::paintEvent(QPaintEvent*) {
  if (FShown.isNull()) return;
  QPainter painter(this);
  // This centres the picture inside the control, apart from MoveToMiddle, which centres the
  // control in its parent.
  const QPoint at = FCentre ? QPoint((width() - FShown.width()) / 2, (height() - FShown.height()) / 2) : QPoint();
  painter.drawImage(at, FShown);
}

void TSkImage::showEvent(QShowEvent*) {
  // A window closed (which suspends scaling) and shown again scales again;
  // a picture hidden kept the size its parent had then.
  ResumeScale();
  Recenter();
}

void TSkImage::resizeEvent(QResizeEvent*) {
  // A picture being shown has the size it needs: it only moves.
  if (FShowing) MoveToMiddle();
  else Recenter();
}

bool TSkImage::eventFilter(QObject* watched, QEvent* event) {
  // A scaling picture follows its parent's size: the window grows, the picture with it.
  if (watched == parentWidget() && event->type() == QEvent::Resize && FScaleOn) Recenter();
  return QWidget::eventFilter(watched, event);
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left button released inside the control counts as a click, so a press dragged out of it
  // and released there is none.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
  QWidget::mouseReleaseEvent(event);
}

void TSkImage::PrintPicture() {
  if (FOriginal.isNull()) return;
  // The picture goes to paper as a page of its own in a view nobody sees.
  TSkHtml view(parentWidget());
  view.hide();
  view.ShowPicture(ProgramFolder(), FFileName);
  PreviewViewer(window(), view, false);
}

void TSkImage::SaveAsJpeg() {
  if (FOriginal.isNull()) return;
  const std::optional<QString> file =
      AskSaveFile(window(), TrText("Image", "Сохранить рисунок"), SuggestedJpeg(FFileName),
                  Tr("Image", "Рисунок JPEG (*.jpg);;Все файлы (*)"), QStringLiteral("jpg"));
  if (!file) return;
  // The JPEG is made from the picture as read, not from the scaled copy on screen, at quality 90.
  const QByteArray jpeg = BitmapToJpeg(Opaque(FOriginal), 90);
  QSaveFile out(*file);
  // QSaveFile replaces the target file only on commit, so a failed write leaves any earlier file
  // as it was.
  if (!jpeg.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size() && out.commit()) return;
  // An empty result of BitmapToJpeg is taken as failed compression; every other failure is told by
  // the file's own error text.
  const QString reason = jpeg.isEmpty() ? Tr("Image", "рисунок не удалось сжать") : out.errorString();
  ShowMessage(FillArgs(TrText("Image", "Не удалось сохранить рисунок в файл %1: %2"),
                       {FromQString(QDir::toNativeSeparators(*file)), FromQString(reason)}));
}

void TSkImage::SetAsWallpaper() {
  if (FOriginal.isNull()) return;
  // An empty result means the wallpaper was set; any other text is shown to the reader as it
  // comes.
  if (const std::string failure = SetPictureAsWallpaper(FOriginal); !failure.empty()) ShowMessage(failure);
}

}  // namespace kv
