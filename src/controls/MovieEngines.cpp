#include "MovieEngines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>

#include "GifMovieEngine.h"

namespace kv {

namespace {

// The plugin beside the player (a build tree) or in the installed library folder.
TMovieEnginePlugin* FlashPlugin() {
  static TMovieEnginePlugin* plugin = [] () -> TMovieEnginePlugin* {
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {folder, folder + "/" KV_PLUGIN_RELATIVE_DIR}) {
      const QString file = QDir(candidate).filePath("libkvarnel_flash.so");
      if (!QFile::exists(file)) continue;
      QPluginLoader loader(file);
      // Kept loaded for the rest of the run: engines made by it live in windows.
      if (auto* found = qobject_cast<TMovieEnginePlugin*>(loader.instance())) return found;
      qWarning("The Flash engine %s did not load: %s", qPrintable(file), qPrintable(loader.errorString()));
    }
    return nullptr;
  }();
  return plugin;
}

QByteArray Head(const QString& diskPath) {
  QFile file(diskPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(16);
}

}  // namespace

TMovieChoice CreateMovieEngine(const QString& diskPath, QWidget* parent, const QString& courseFolder,
                               TMovieCallbacks callbacks) {
  TMovieChoice choice;
  if (TGifMovieEngine::Plays(diskPath)) {
    choice.Engine = std::make_unique<TGifMovieEngine>(parent);
    return choice;
  }
  TMovieEnginePlugin* plugin = FlashPlugin();
  if (!plugin) return choice;
  if (!plugin->Plays(Head(diskPath))) {
    choice.NotAMovie = true;
    return choice;
  }
  choice.Engine.reset(plugin->CreateEngine(parent, courseFolder, std::move(callbacks)));
  return choice;
}

}  // namespace kv
