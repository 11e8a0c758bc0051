// The movie back end for animations Qt decodes itself (GIF): the frames play
// in a label, and the timeline is QMovie's.
#pragma once

#include "MovieEngine.h"

class QLabel;
class QMovie;

namespace kv {

class TGifMovieEngine : public TMovieEngine {
 public:
  explicit TGifMovieEngine(QWidget* parent);
  ~TGifMovieEngine() override;
  // Whether Qt can play this file as an animation of more than one frame.
  static bool Plays(const QString& diskPath);

  QWidget* Widget() override;
  void Load(const QString& diskPath) override;
  void Play() override;
  void Stop() override;
  void GotoFrame(int frame) override;
  int CurrentFrame() const override;
  int TotalFrames() const override;
  bool Playing() const override;
  bool Ready() const override { return true; }
  void SetLoop(bool loop) override { FLoop = loop; }
  QString Name() const override { return "gif"; }

 private:
  QLabel* FScreen;
  QMovie* FMovie = nullptr;
  bool FLoop = false;
};

}  // namespace kv
