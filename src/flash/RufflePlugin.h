// The Flash movie engine the player loads on demand: Ruffle's web build in a
// web view. Ruffle's files lie in the folder "ruffle" beside this plugin; when
// they are missing the plugin still loads and its engines say they cannot play.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "controls/MovieEngine.h"

namespace kv {

class TRuffleHost;

class TRufflePlugin : public QObject, public TMovieEnginePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KV_MOVIE_ENGINE_PLUGIN_IID)
  Q_INTERFACES(kv::TMovieEnginePlugin)
 public:
  TRufflePlugin();

  bool Plays(const QByteArray& head) const override;
  TMovieEngine* CreateEngine(QWidget* parent, const QString& courseFolder, TMovieCallbacks callbacks) override;

 private:
  QString FRuffleFolder;   // empty when Ruffle's files are not there
  QPointer<TRuffleHost> FHost;
  bool FQuitting = false;
};

}  // namespace kv
