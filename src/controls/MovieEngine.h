// What the Flash control asks of a movie back end. A back end draws the movie
// in a widget of its own inside the control and answers for its timeline;
// frames are counted from 0, as the control's commands and track bar count
// them. The control picks the back end by the file (animations Qt decodes
// itself, or Flash movies through the engine plugin) and otherwise shows a
// notice, so nothing here depends on which engines are installed.
#pragma once

#include <QString>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace kv {

// How a back end reports to the control. Every call comes on the GUI thread.
struct TMovieCallbacks {
  // The movie's FSCommand(command, arguments), as it sent them.
  std::function<void(const QString& command, const QString& arguments)> FSCommand;
  // The first frame is on the screen (or the movie failed): the control is settled.
  std::function<void()> Ready;
  // The movie cannot be played; the text says why, in words for the user.
  std::function<void(const QString& message)> Failed;
};

class TMovieEngine {
 public:
  virtual ~TMovieEngine() = default;
  // The surface the movie is drawn on, a child of the control.
  virtual QWidget* Widget() = 0;
  // Starts reading a movie from disk; its first frame comes later, through Ready.
  virtual void Load(const QString& diskPath) = 0;
  virtual void Play() = 0;
  // Holds the movie on the frame it shows.
  virtual void Stop() = 0;
  // Shows that frame and holds there.
  virtual void GotoFrame(int frame) = 0;
  virtual int CurrentFrame() const = 0;
  virtual int TotalFrames() const = 0;
  virtual bool Playing() const = 0;
  // True once the movie last loaded has shown its first frame or failed.
  virtual bool Ready() const = 0;
  virtual void SetLoop(bool loop) = 0;
  // Which back end this is, for the state dump ("gif", "ruffle").
  virtual QString Name() const = 0;
};

// The entry point of an engine plugin.
class TMovieEnginePlugin {
 public:
  virtual ~TMovieEnginePlugin() = default;
  // Whether the plugin plays movies of this kind (by the file's first bytes).
  virtual bool Plays(const QByteArray& head) const = 0;
  // A new back end drawing into parent. Movies are served only from inside courseFolder.
  virtual TMovieEngine* CreateEngine(QWidget* parent, const QString& courseFolder, TMovieCallbacks callbacks) = 0;
};

}  // namespace kv

#define KV_MOVIE_ENGINE_PLUGIN_IID "org.kvarnel.MovieEnginePlugin/1"
Q_DECLARE_INTERFACE(kv::TMovieEnginePlugin, KV_MOVIE_ENGINE_PLUGIN_IID)
