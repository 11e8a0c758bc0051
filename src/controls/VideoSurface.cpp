/*
 * Turns each frame the sink receives into an image and repaints. The image is scaled to fit,
 * keeping its proportions, and centred on black.
 */
#include "VideoSurface.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace kv {

TVideoSurface::TVideoSurface(QWidget* parent) : QWidget(parent), FSink(new QVideoSink(this)) {
  // The black fill covers every pixel, so Qt skips clearing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(FSink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    FFrame = frame.toImage();
    update();
  });
}

void TVideoSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (FFrame.isNull()) return;
  QSize shown = FFrame.size().scaled(size(), Qt::KeepAspectRatio);
  // Example: a 640x480 frame in 800x400 shows at 533x400, from x 133.
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, FFrame);
}

}  // namespace kv
