// One Flash movie played by Ruffle in a web view. The page loads the movie
// from the player's scheme, and for ActionScript 1 and 2 movies the frame
// agent the served copy loads lets the engine drive the timeline: the page
// reports the frame and whether it plays whenever either changes, and the
// engine answers CurrentFrame and Playing from that. ActionScript 3 movies
// have no agent: they play and pause, and their frames are unknown (0).
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "controls/MovieEngine.h"

class QJsonObject;

namespace kv {

class TMoviePage;
class TRuffleHost;

class TRuffleEngine : public QObject, public TMovieEngine {
  Q_OBJECT
 public:
  // Without a host (Ruffle's files missing) every load fails with a notice.
  TRuffleEngine(QWidget* parent, const QString& courseFolder, TMovieCallbacks callbacks, TRuffleHost* host);
  ~TRuffleEngine() override;

  QWidget* Widget() override { return FWidget; }
  void Load(const QString& diskPath) override;
  void Play() override;
  void Stop() override;
  void GotoFrame(int frame) override;
  int CurrentFrame() const override { return FFrame; }
  int TotalFrames() const override { return FFrames; }
  bool Playing() const override { return FPlaying; }
  bool Ready() const override { return FReady; }
  void SetLoop(bool loop) override;
  QString Name() const override { return "ruffle"; }

  // How long a movie may take to show its first frame before it counts as failed.
  static constexpr int kFirstFrameTimeoutMs = 20000;

 private:
  void OnPageLoaded(bool ok);
  void OnMessage(const QJsonObject& message);
  void OnReady();
  void Fail(const QString& message);
  // Runs script on the page once it has loaded, in order.
  void Run(const QString& script);

  QString FCourseFolder;
  TMovieCallbacks FCallbacks;
  QPointer<TRuffleHost> FHost;
  QPointer<QWidget> FWidget;
  QPointer<TMoviePage> FPage;
  bool FPageLoaded = false;
  QStringList FWaiting;   // scripts for the page before it has loaded
  QTimer FTimeout;
  const int FId;
  int FToken = 0;         // the load the page's messages must name
  QString FFileName;
  bool FAgent = false;     // an ActionScript 1/2 movie, driven through the frame agent
  int FMovieFrames = 0;   // its frames, as its header says
  bool FReady = false;
  bool FLoop = true;
  int FFrames = 0;        // the frames the control sees: 0 until the agent answers
  int FFrame = 0;
  bool FPlaying = false;
  // What was asked before the movie could take it.
  std::optional<int> FWantedFrame;
  std::optional<bool> FWantedPlaying;
};

}  // namespace kv
