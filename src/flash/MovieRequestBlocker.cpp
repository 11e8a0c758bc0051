/*
 * Blocks every web request whose URL scheme is not the movie scheme.
 */
#include "MovieRequestBlocker.h"

#include "MovieSchemeHandler.h"

namespace kv {

void TMovieRequestBlocker::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (info.requestUrl().scheme() != kMovieScheme) info.block(true);
}

}  // namespace kv
