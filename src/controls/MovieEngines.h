// Picks the back end that plays a movie file: animations Qt decodes itself,
// or Flash movies through the engine plugin, which is opened the first time
// a Flash movie is loaded so that courses without movies never pay for it.
#pragma once

#include <memory>

#include "MovieEngine.h"

namespace kv {

struct TMovieChoice {
  std::unique_ptr<TMovieEngine> Engine;   // the back end, drawing into the parent given
  bool NotAMovie = false;                 // without one: the file is no movie an engine knows
};

// The back end for the file at diskPath. Without one, either no installed
// engine plays movies of its kind, or (NotAMovie) the engine that would play
// it says the file is none of its movies.
TMovieChoice CreateMovieEngine(const QString& diskPath, QWidget* parent, const QString& courseFolder,
                               TMovieCallbacks callbacks);

}  // namespace kv
