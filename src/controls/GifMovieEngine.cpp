/*
 * Plays animations Qt decodes in a centred label. Load replaces the QMovie and, when looping,
 * restarts it each time it finishes. Play, Stop and GotoFrame map onto QMovie's running, paused
 * and not-running states. Frames are read only forwards, so going back restarts the movie and
 * steps on from there.
 */
#include "GifMovieEngine.h"

#include <QLabel>
#include <QMovie>
#include <algorithm>

namespace kv {

TGifMovieEngine::TGifMovieEngine(QWidget* parent) : FScreen(new QLabel(parent)) {
  FScreen->setObjectName("flash_screen");
  FScreen->setAlignment(Qt::AlignCenter);
}

// The movie is the label's.
TGifMovieEngine::~TGifMovieEngine() { delete FScreen; }

bool TGifMovieEngine::Plays(const QString& diskPath) {
  QMovie probe(diskPath);
  // A file of exactly one frame is refused here, so CreateMovieEngine hands it to the plugin.
  return probe.isValid() && probe.frameCount() != 1;
}

QWidget* TGifMovieEngine::Widget() { return FScreen; }

void TGifMovieEngine::Load(const QString& diskPath) {
  // Deleting the old movie also removes its finished connection, whose lambda reads FMovie.
  delete FMovie;
  FMovie = new QMovie(diskPath, QByteArray(), FScreen);
  FScreen->setMovie(FMovie);
  QObject::connect(FMovie, &QMovie::finished, FScreen, [this] {
    if (FLoop) FMovie->start();
  });
}

void TGifMovieEngine::Play() {
  if (!FMovie) return;
  if (FMovie->state() == QMovie::Paused) FMovie->setPaused(false);
  else if (FMovie->state() == QMovie::NotRunning) FMovie->start();
}

void TGifMovieEngine::Stop() {
  if (FMovie && FMovie->state() == QMovie::Running) FMovie->setPaused(true);
}

void TGifMovieEngine::GotoFrame(int frame) {
  if (!FMovie) return;
  // Example: with 10 frames, frame 25 becomes 9; with no frames the target is 0.
  const int target = std::clamp(frame, 0, std::max(0, TotalFrames() - 1));
  // Animations are read forwards only: an earlier frame is reached from the start.
  if (FMovie->state() == QMovie::NotRunning || target < CurrentFrame()) {
    FMovie->stop();
    FMovie->start();
  }
  FMovie->setPaused(true);
  // Stops early if the decoder cannot advance, holding the last frame it reached.
  while (CurrentFrame() < target && FMovie->jumpToNextFrame()) {
  }
}

int TGifMovieEngine::CurrentFrame() const { return FMovie ? std::max(0, FMovie->currentFrameNumber()) : 0; }
int TGifMovieEngine::TotalFrames() const { return FMovie ? std::max(0, FMovie->frameCount()) : 0; }
bool TGifMovieEngine::Playing() const { return FMovie && FMovie->state() == QMovie::Running; }

}  // namespace kv
