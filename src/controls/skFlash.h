// The movie player control. It keeps the player's interface (load, play,
// stop, frames, a track bar that follows and seeks, the end-of-movie command,
// the movie's own FSCommands) over a movie back end: animations Qt decodes
// play in place, Flash movies play in the engine plugin, and a movie no
// installed engine plays shows its name with a notice and a button that hands
// the file to the desktop's player.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "CommandRate.h"
#include "command/skCommand.h"
#include "skControl.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class TMovieEngine;
class TSkTrackBar;

class TSkFlash : public QWidget, public TSkControl {
  Q_OBJECT

 public:
  explicit TSkFlash(QWidget* parent);
  ~TSkFlash() override;
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;

  // Loads a movie file from disk; "Не найден файл NAME" when there is none.
  void LoadMovie(const std::string& fileName);
  void SetTrackBar(TSkTrackBar* bar);

  void Play();
  void Stop();
  void GotoFrame(int frame);
  int CurrentFrame() const;
  int TotalFrames() const;
  bool Playing() const;
  // The frame the movie is at, as the player's FrameNum property.
  int FrameNum() const { return CurrentFrame(); }
  void SetFrameNum(int frame) { GotoFrame(frame); }
  void SetLoop(bool loop);
  // True unless a movie is still on its way to its first frame.
  bool Settled() const;
  // Which back end plays the movie ("gif", "ruffle"), empty when none does.
  QString EngineName() const;
  // The notice shown instead of a movie, empty while none is.
  QString NoticeText() const;

  std::string FFileName;     // the movie last loaded, as it was given
  TSkTrackBar* FTrackBar = nullptr;
  bool FWasPlaying = false;
  bool FLoop = false;

 signals:
  // A command the movie sends (its end, its FSCommands); the interpreter runs it.
  void Command(const kv::RHelpAction& action);

 private:
  void TrackPressed();
  void TrackReleased();
  void Tick();
  void ShowNotice(const std::string& text);
  void HideNotice();
  void MovieCommand(const QString& command, const QString& arguments);
  void MovieFailed(const QString& message);

  std::unique_ptr<TMovieEngine> FEngine;
  QWidget* FNotice;         // name, notice and the external-player button
  QLabel* FNoticeText;
  QPushButton* FExternal;
  QTimer* FTimer;
  TCommandRate FCommandRate;
  QElapsedTimer FClock;
};

}  // namespace kv
