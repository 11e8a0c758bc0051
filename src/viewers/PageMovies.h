// The animated pictures of the page shown: a GIF of more than one frame plays
// in the page as in a browser, each frame put in the document in place of the
// picture and only the picture's spot drawn again.
#pragma once

#include <QObject>
#include <QUrl>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class QImage;
class QTextEdit;

namespace kv {

class TPageMovies : public QObject {
  Q_OBJECT
 public:
  explicit TPageMovies(QTextEdit& view);
  ~TPageMovies() override;

  // Offers a picture of the page just decoded: `first` is its first frame as
  // the page shows it now, `bytes` the file. An animation plays from now on
  // while the view is shown; its frames come from `budget` like the pictures'.
  void Offer(const QUrl& name, std::string_view bytes, const QImage& first, qint64& budget);
  // The page is replaced: its animations stop and go.
  void Clear();
  // A hidden view animates nothing; shown again, its pictures go on.
  void SetRunning(bool running);
  // What paper shows of picture `name`: its first frame, or a null image
  // when it is not an animation.
  QImage Still(const QUrl& name) const;
  std::size_t Count() const { return FMovies.size(); }

 private:
  struct TMovie;
  void ShowFrame(TMovie& movie);
  // Where the page places each animated picture, found once the page is
  // laid out (document positions, which no layout changes).
  const std::vector<int>& Places(const QUrl& name);

  QTextEdit& FView;
  std::unordered_map<QString, std::unique_ptr<TMovie>> FMovies;  // by the name's text
  std::unordered_map<QString, std::vector<int>> FPlaces;
  bool FPlacesFound = false;
  bool FRunning = false;
};

}  // namespace kv
