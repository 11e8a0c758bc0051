// What every movie page shares: one off-the-record web profile with the
// player's scheme and the network block, and one page kept warm. Ruffle's
// .wasm compile is most of a movie's first frame, so the page of an engine
// that goes away (Ruffle in it started) waits for the next engine.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWebEngineProfile;

namespace kv {

class TMoviePage;
class TMovieRequestBlocker;
class TMovieSchemeHandler;

class TRuffleHost : public QObject {
  Q_OBJECT
 public:
  TRuffleHost(const QString& ruffleFolder, QObject* parent);
  // Pages go before the profile they belong to.
  ~TRuffleHost() override;

  // The warm page if there is one (loaded: *loaded is true), otherwise a new
  // page that is loading.
  TMoviePage* TakePage(bool* loaded);
  // A page its engine no longer needs: kept warm if none is, deleted otherwise.
  void ReturnPage(TMoviePage* page, bool loaded);
  TMovieSchemeHandler& Handler() { return *FHandler; }

 private:
  TMovieSchemeHandler* FHandler;
  TMovieRequestBlocker* FBlocker;
  QWebEngineProfile* FProfile;
  QList<QPointer<TMoviePage>> FPages;
  QPointer<TMoviePage> FWarm;
};

}  // namespace kv
