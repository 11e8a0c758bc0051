// Where a video is drawn: an ordinary widget that paints the player's frames,
// kept to their proportions on black. A native video window would always lie
// over its siblings, and screenshots could not see it.
#pragma once

#include <QImage>
#include <QWidget>

class QVideoSink;

namespace kv {

class TVideoSurface : public QWidget {
  Q_OBJECT
 public:
  explicit TVideoSurface(QWidget* parent);
  // The sink the media player sends its frames to.
  QVideoSink* Sink() const { return FSink; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVideoSink* FSink;
  QImage FFrame;
};

}  // namespace kv
