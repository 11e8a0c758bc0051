// Serves the URL scheme of the movie pages, the only source the pages load
// from: the page itself, Ruffle's files, the frame agent, and the movies the
// engines offered (already checked and read). Any other address is not found.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>
#include <optional>

namespace kv {

inline constexpr char kMovieScheme[] = "kvmovie";

class TMovieSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  // ruffleFolder holds Ruffle's web build (ruffle.js, its cores and .wasm files).
  TMovieSchemeHandler(const QString& ruffleFolder, QObject* parent);

  // Serves `movie` at the address returned until the same engine offers another or withdraws.
  QString Offer(int engine, QByteArray movie);
  void Withdraw(int engine);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  std::optional<QByteArray> Find(const QString& path) const;

  QString FRuffleFolder;
  QByteArray FAgent;
  QHash<QString, QByteArray> FMovies;   // by path
  int FOffers = 0;
};

}  // namespace kv
