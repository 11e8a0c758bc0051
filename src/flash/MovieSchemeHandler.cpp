/*
 * Answers movie-scheme requests from memory or disk: the page from the resources, the frame agent
 * built once at construction, offered movies from a table keyed by path, and Ruffle's files from
 * its folder. Offer withdraws the engine's earlier movie first, so each engine has at most one
 * movie in the table. requestStarted looks the path up through Find and replies with a buffer that
 * the job owns.
 */
#include "MovieSchemeHandler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <cstring>

#include "flash/SwfMovie.h"

namespace kv {
namespace {

constexpr char kMoviePrefix[] = "/movie/";
constexpr char kRufflePrefix[] = "/ruffle/";

// Any path without one of these endings, including the movie paths ending in .swf, is served as
// Flash.
QByteArray MimeOf(const QString& path) {
  if (path.endsWith(".html")) return "text/html";
  if (path.endsWith(".js")) return "text/javascript";
  if (path.endsWith(".wasm")) return "application/wasm";
  return "application/x-shockwave-flash";
}

// Ruffle's files are the plain names in its folder: nothing below or above it.
bool IsPlainName(const QString& name) {
  return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." && name != "..";
}

std::optional<QByteArray> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace

TMovieSchemeHandler::TMovieSchemeHandler(const QString& ruffleFolder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), FRuffleFolder(ruffleFolder) {
  const TBytes agent = MakeFrameAgent();
  FAgent = QByteArray(reinterpret_cast<const char*>(agent.data()), static_cast<qsizetype>(agent.size()));
}

QString TMovieSchemeHandler::Offer(int engine, QByteArray movie) {
  Withdraw(engine);
  // A new address for every load, so that no cache hands back the last movie.
  const QString path = QString("%1%2-%3.swf").arg(kMoviePrefix).arg(engine).arg(++FOffers);
  FMovies.insert(path, std::move(movie));
  return QString("%1://movie%2").arg(kMovieScheme, path);
}

void TMovieSchemeHandler::Withdraw(int engine) {
  // The trailing dash keeps engine 1 from removing engine 12's movies, since "/movie/1-" does not
  // begin "/movie/12-4.swf".
  const QString prefix = QString("%1%2-").arg(kMoviePrefix).arg(engine);
  for (auto it = FMovies.begin(); it != FMovies.end();)
    it = it.key().startsWith(prefix) ? FMovies.erase(it) : std::next(it);
}

std::optional<QByteArray> TMovieSchemeHandler::Find(const QString& path) const {
  if (path == "/page.html") return ReadFile(":/flash/RufflePage.html");
  if (path == "/agent.swf") return FAgent;
  if (path.startsWith(kMoviePrefix)) {
    const auto movie = FMovies.constFind(path);
    if (movie == FMovies.constEnd()) return std::nullopt;
    return *movie;
  }
  // For example, "/ruffle/ruffle.js" gives "ruffle.js", while "/ruffle/core/x.wasm" contains a
  // slash and is not found.
  const QString name = path.mid(int(strlen(kRufflePrefix)));
  if (path.startsWith(kRufflePrefix) && IsPlainName(name)) return ReadFile(QDir(FRuffleFolder).filePath(name));
  return std::nullopt;
}

void TMovieSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  const std::optional<QByteArray> body =
      url.host() == "movie" && job->requestMethod() == "GET" ? Find(url.path()) : std::nullopt;
  if (!body) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The buffer is a child of the job and goes with it.
  auto* buffer = new QBuffer(job);
  buffer->setData(*body);
  buffer->open(QIODevice::ReadOnly);
  job->reply(MimeOf(url.path()), buffer);
}

}  // namespace kv
