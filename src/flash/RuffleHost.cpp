/*
 * Owns the profile that every movie page is built on, and recycles pages. TakePage hands out the
 * warm page as already loaded, or builds a new page and starts loading the player's page in it.
 * ReturnPage runs kvUnload in a loaded page and keeps it warm, or schedules the page's deletion.
 * FPages holds each page built, so the destructor can delete them before the profile.
 */
#include "RuffleHost.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "MoviePage.h"
#include "MovieRequestBlocker.h"
#include "MovieSchemeHandler.h"

namespace kv {

TRuffleHost::TRuffleHost(const QString& ruffleFolder, QObject* parent)
    : QObject(parent),
      FHandler(new TMovieSchemeHandler(ruffleFolder, this)),
      FBlocker(new TMovieRequestBlocker(this)),
      FProfile(new QWebEngineProfile(this)) {   // no storage name: off the record, nothing on disk
  FProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  FProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  FProfile->setSpellCheckEnabled(false);
  FProfile->installUrlSchemeHandler(kMovieScheme, FHandler);
  FProfile->setUrlRequestInterceptor(FBlocker);
}

TRuffleHost::~TRuffleHost() {
  for (const QPointer<TMoviePage>& page : FPages) delete page.data();
  delete FProfile;
}

TMoviePage* TRuffleHost::TakePage(bool* loaded) {
  if (FWarm) {
    *loaded = true;
    return std::exchange(FWarm, nullptr);
  }
  *loaded = false;
  auto* page = new TMoviePage(FProfile, this);
  QWebEngineSettings* settings = page->settings();
  // A movie's sound starts with the movie, not with a click on it.
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  // QPointer entries turn null once their page is deleted, for instance by deleteLater in
  // ReturnPage, so dropping them here keeps the list from growing with every new page.
  FPages.removeAll(nullptr);
  FPages.append(page);
  page->load(QUrl(QString("%1://movie/page.html").arg(kMovieScheme)));
  return page;
}

void TRuffleHost::ReturnPage(TMoviePage* page, bool loaded) {
  if (!page) return;
  // Only one page is kept warm, and only a loaded one, because TakePage hands the warm page out as
  // already loaded.
  if (FWarm || !loaded) {
    page->deleteLater();
    return;
  }
  page->runJavaScript("kvUnload()");
  FWarm = page;
}

}  // namespace kv
