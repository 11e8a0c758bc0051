#include "PageMovies.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>

namespace kv {
namespace {

// The name under which the engine asks the document for a picture it draws.
QUrl PictureName(const QTextImageFormat& format) { return QUrl::fromEncoded(format.name().toUtf8()); }

}  // namespace

struct TPageMovies::TMovie {
  TMovie(const QUrl& name, std::string_view bytes, const QImage& first)
      : Name(name), Bytes(bytes.data(), static_cast<qsizetype>(bytes.size())), Buffer(&Bytes), First(first) {
    Buffer.open(QIODevice::ReadOnly);
    Movie.setDevice(&Buffer);
    Movie.setFormat("gif");
  }
  QUrl Name;
  QByteArray Bytes;
  QBuffer Buffer;
  QMovie Movie;
  QImage First;
};

TPageMovies::TPageMovies(QTextEdit& view) : QObject(&view), FView(view) {}

TPageMovies::~TPageMovies() = default;

void TPageMovies::Offer(const QUrl& name, std::string_view bytes, const QImage& first, qint64& budget) {
  if (first.isNull() || !bytes.starts_with("GIF8") || FMovies.count(name.toString())) return;
  // While it plays, the movie holds a frame of its own besides the one the page shows.
  const qint64 cost = first.sizeInBytes();
  if (cost > budget) return;
  auto movie = std::make_unique<TMovie>(name, bytes, first);
  if (movie->Movie.frameCount() < 2) return;
  budget -= cost;
  TMovie* playing = movie.get();
  connect(&playing->Movie, &QMovie::frameChanged, this, [this, playing] { ShowFrame(*playing); });
  FMovies.emplace(name.toString(), std::move(movie));
  FPlacesFound = false;
  // Offered while the page is laid out: the first frame is put in after that, not amid it.
  QMetaObject::invokeMethod(&playing->Movie, [this, playing] {
    if (FRunning && playing->Movie.state() == QMovie::NotRunning) playing->Movie.start();
  }, Qt::QueuedConnection);
}

void TPageMovies::Clear() {
  // The frames put in the document would outlive the page and stand for the
  // picture on the next page that shows it, which would then never play:
  // without them the picture is read again.
  for (const auto& [name, movie] : FMovies)
    FView.document()->addResource(QTextDocument::ImageResource, movie->Name, QVariant());
  FMovies.clear();
  FPlaces.clear();
  FPlacesFound = false;
}

void TPageMovies::SetRunning(bool running) {
  if (running == FRunning) return;
  FRunning = running;
  for (const auto& [name, movie] : FMovies) {
    if (!running) movie->Movie.setPaused(true);
    else if (movie->Movie.state() == QMovie::Paused) movie->Movie.setPaused(false);
    else movie->Movie.start();
  }
}

QImage TPageMovies::Still(const QUrl& name) const {
  const auto found = FMovies.find(name.toString());
  return found == FMovies.end() ? QImage() : found->second->First;
}

void TPageMovies::ShowFrame(TMovie& movie) {
  const QImage frame = movie.Movie.currentImage();
  // A frame the decoder could not read leaves the one shown.
  if (frame.isNull()) return;
  QTextDocument& document = *FView.document();
  document.addResource(QTextDocument::ImageResource, movie.Name, frame);
  const QPoint scrolled(FView.horizontalScrollBar()->value(), FView.verticalScrollBar()->value());
  for (const int place : Places(movie.Name)) {
    const QTextBlock block = document.findBlock(place);
    const QTextLayout* layout = block.layout();
    if (!layout) continue;
    const int at = place - block.position();
    const QTextLine line = layout->lineForTextPosition(at);
    if (!line.isValid()) continue;
    // The layout's lines are placed in its own coordinates, the block's box in the document's.
    const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft() -
                           layout->boundingRect().topLeft();
    const qreal left = line.cursorToX(at), right = line.cursorToX(at + 1);
    const QRectF area(origin.x() + std::min(left, right), origin.y() + line.y(), std::abs(right - left), line.height());
    FView.viewport()->update(area.toAlignedRect().translated(-scrolled).adjusted(-1, -1, 1, 1));
  }
}

const std::vector<int>& TPageMovies::Places(const QUrl& name) {
  if (!FPlacesFound) {
    FPlaces.clear();
    const QTextDocument& document = *FView.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().isImageFormat()) continue;
        const QString key = PictureName(fragment.charFormat().toImageFormat()).toString();
        if (!FMovies.count(key)) continue;
        // A run of the same picture is one fragment.
        for (int i = 0; i < fragment.length(); ++i) FPlaces[key].push_back(fragment.position() + i);
      }
    FPlacesFound = true;
  }
  return FPlaces[name.toString()];
}

}  // namespace kv
