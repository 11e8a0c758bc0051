#include "skGif.h"

#include <QBuffer>
#include <QMovie>

#include "pack/gPack.h"
#include "platform/PackBitmap.h"
#include "platform/Translation.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/uUtils.h"

namespace kv {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent), FData(new QBuffer(this)), FMovie(new QMovie(this)) {
  FMovie->setDevice(FData);
  setMovie(FMovie);
}

void TSkGif::Load(const std::string& name) {
  if (name.empty() || name == FFileName) return;
  FFileName = name;
  const TPack pack(name);
  FMovie->stop();
  FData->close();
  // A missing file has been said by the pack; a broken or giant one is said here and shows nothing.
  if (pack.Size() > 0 && !WithinPictureLimits(pack.View(), "GIF")) {
    ShowMessage(FillArgs(TrText("Picture", "Не удалось показать изображение: файл повреждён или слишком велик: %1"),
                         {DisplayPath(name)}));
    return;
  }
  FData->setData(pack.Data(), static_cast<qsizetype>(pack.Size()));
  FData->open(QIODevice::ReadOnly);
  // A new device: the movie reads its frames from the start.
  FMovie->setDevice(FData);
  FMovie->start();
}

void TSkGif::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  if (FMovie->state() == QMovie::Paused) FMovie->setPaused(false);
}

void TSkGif::hideEvent(QHideEvent* event) {
  QLabel::hideEvent(event);
  // A window page not shown, a window closed: no frames for nobody.
  FMovie->setPaused(true);
}

bool TSkGif::ApplyKey(const std::string& key, const std::string& value, TControlContext&) {
  if (key != "load") return false;
  Load(value);
  return true;
}

}  // namespace kv
