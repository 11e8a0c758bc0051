// Keeps the movie pages off the network: every request outside the player's
// own scheme is blocked, whatever a movie or Ruffle asks for.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace kv {

class TMovieRequestBlocker : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace kv
