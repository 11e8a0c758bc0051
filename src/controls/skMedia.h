// The sound and video player of a window. It has no face of its own: a video
// plays over the whole of the control it lies in (its master), beneath that
// control's other children, and a sound shows nothing. A track bar bound to
// it follows the medium every 2.5 seconds and seeks it when the user lets go,
// raising a command as it is grabbed and as it is let go.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "command/skCommand.h"
#include "skControl.h"

class QAudioOutput;
class QMediaPlayer;
class QTimer;

namespace kv {

class TSkTrackBar;
class TVideoSurface;

class TSkMedia : public QWidget, public TSkControl {
  Q_OBJECT

 public:
  explicit TSkMedia(QWidget* parent);
  ~TSkMedia() override;
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;
  void PropertiesApplied() override;

  // Opens a file of the course folder from disk and plays it; a name that
  // leads nowhere or out of the course says "Не найден файл".
  void LoadMedia(const std::string& fileName);
  void Play();
  // Pauses a playing medium, resumes any other; the bar stops following.
  void Pause();
  // Stops and rewinds to the start.
  void Stop();
  void SetTrackBar(TSkTrackBar* bar);

  bool Playing() const;
  std::int64_t PositionMs() const;
  std::int64_t LengthMs() const;
  const std::string& FileName() const { return FFileName; }
  TSkTrackBar* TrackBar() const { return FTrackBar; }

 signals:
  // "media_track_down*N" and "media_track_up*N"; the interpreter runs them.
  void Command(const kv::RHelpAction& action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TrackPressed();
  void TrackReleased();
  void Tick();
  void LengthKnown(qint64 ms);
  void Failed();
  void FitToMaster();

  std::string FFileName;  // the file last loaded, as it was given
  TSkTrackBar* FTrackBar = nullptr;
  QTimer* FTimer;
  QMediaPlayer* FPlayer;
  QAudioOutput* FAudio;
  TVideoSurface* FVideo;
  bool FFailureShown = false;  // the player reports one fault several times: it is shown once per file
};

}  // namespace kv
