#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <set>

#include "GifWriter.h"
#include "TestSupport.h"
#include "pack/gPack.h"
#include "viewers/PageMovies.h"
#include "viewers/TextBrowserEngine.h"
#include "viewers/skHTML.h"

namespace kv {
namespace {

THtmlViewer& Browser(TSkHtml& view) { return static_cast<TTextBrowserEngine&>(view.Engine()).Viewer(); }

const QRgb kFrameColours[] = {qRgb(0xE0, 0x20, 0x20), qRgb(0x20, 0xC0, 0x20), qRgb(0x20, 0x40, 0xE0)};

// Three frames of one colour each, `delayMs` apart.
std::string Animation(int frames = 3, int delayMs = 40) {
  std::vector<art::TGifFrame> list;
  for (int i = 0; i < frames; ++i) {
    QImage frame(40, 30, QImage::Format_RGB32);
    frame.fill(kFrameColours[i % 3]);
    list.push_back({frame, delayMs});
  }
  const QByteArray bytes = art::EncodeGif(list);
  return bytes.toStdString();
}

// Which frame colour covers most of `image`, as an index into kFrameColours, or -1.
int ShownFrame(const QImage& image) {
  int counts[3] = {};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int i = 0; i < 3; ++i) counts[i] += (image.pixel(x, y) & RGB_MASK) == (kFrameColours[i] & RGB_MASK);
  const int best = int(std::max_element(counts, counts + 3) - counts);
  return counts[best] > 100 ? best : -1;
}

// Where the frames are drawn in `image`.
QRect Spot(const QImage& image) {
  QRect spot;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (const QRgb colour : kFrameColours)
        if ((image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK)) spot |= QRect(x, y, 1, 1);
  return spot;
}

// The frames the view shows while the event loop runs for `ms`.
std::set<int> FramesSeen(TSkHtml& view, int ms) {
  std::set<int> seen;
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    seen.insert(ShownFrame(Browser(view).viewport()->grab().toImage()));
  }
  return seen;
}

// The areas of the view painted while it lives.
class TPaintRecorder : public QObject {
 public:
  explicit TPaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  std::vector<QRect> Areas;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Areas.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

class PageMoviesTest : public testing::Test {
 protected:
  PageMoviesTest() {
    view.resize(400, 300);
    view.show();
  }
  ~PageMoviesTest() override { ClosePack(); }

  void Show(const std::string& gif, const std::string& around = "") {
    course.Write("pics/a.gif", gif);
    course.Write("page.htm", "<html><body>" + around + "<p>text <img src=\"pics/a.gif\"> text</p></body></html>");
    view.LoadPage("page.htm");
    QApplication::processEvents();
  }

  test::TTempCourse course;
  test::TMessageCapture messages;
  TSkHtml view{nullptr};
};

TEST_F(PageMoviesTest, AnAnimatedGifPlaysInThePageRepaintingOnlyItsSpot) {
  // Below a few lines, so that the spot is not at the view's corner.
  Show(Animation(), "<p>one</p><p>two</p>");
  EXPECT_EQ(Browser(view).Movies().Count(), 1u);
  EXPECT_GE(FramesSeen(view, 600).size(), 2u);
  const QRect spot = Spot(Browser(view).viewport()->grab().toImage());
  ASSERT_EQ(spot.size(), QSize(40, 30));
  // Not looked at meanwhile: a grab paints the whole view.
  TPaintRecorder painted(*Browser(view).viewport());
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_FALSE(painted.Areas.empty());
  for (const QRect& area : painted.Areas) {
    EXPECT_TRUE(area.contains(spot)) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    EXPECT_LE(area.width() * area.height(), 2 * 40 * 30);
  }
}

// Still pictures: what the page showed before animations played, no movie, no message.
TEST_F(PageMoviesTest, OneFrameOrCorruptGifsStayStill) {
  const std::string animation = Animation();
  const struct {
    const char* Name;
    std::string Bytes;
    int Frame;  // the frame shown throughout, -1 for the empty spot
  } cases[] = {
      {"one frame", Animation(1), 0},
      {"header only", "GIF89a", -1},
      {"garbage after the header", "GIF89a" + std::string(200, '\x5A'), -1},
      {"cut before the second frame", animation.substr(0, animation.find("\x21\xF9", animation.find("\x21\xF9") + 1)), 0},
      {"not a GIF at all", "\x89PNG\r\n\x1A\n", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(c.Bytes);
    EXPECT_EQ(Browser(view).Movies().Count(), 0u);
    EXPECT_EQ(FramesSeen(view, 300), std::set<int>{c.Frame});
  }
}

// A later frame that claims to be 60,000 pixels square (a picture bomb past
// the first frame, which the page's checks never see): refused by the
// decoder's limits, it leaves the picture in place.
TEST_F(PageMoviesTest, AFrameBeyondTheLimitsLeavesThePictureInPlace) {
  std::string bomb = Animation(3, 40);
  const std::size_t second = bomb.find('\x2C', bomb.find("\x21\xF9", bomb.find("\x21\xF9") + 1));
  ASSERT_NE(second, std::string::npos);
  bomb.replace(second + 5, 4, "\x60\xEA\x60\xEA");
  Show(bomb);
  const std::set<int> seen = FramesSeen(view, 500);
  EXPECT_TRUE(seen.count(0));
  EXPECT_FALSE(seen.count(-1));
}

TEST_F(PageMoviesTest, AnimationsWaitWhileTheViewIsHiddenAndStopWithTheirPage) {
  Show(Animation(3, 200));
  QApplication::processEvents();
  view.hide();
  QApplication::processEvents();
  const int before = ShownFrame(Browser(view).grab().toImage());
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 600) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(ShownFrame(Browser(view).grab().toImage()), before);
  view.show();
  EXPECT_GE(FramesSeen(view, 700).size(), 2u);
  // The same page again plays again; another page has no movie left.
  view.LoadPage("page.htm");
  EXPECT_GE(FramesSeen(view, 700).size(), 2u);
  course.Write("other.htm", "<html><body><p>none</p></body></html>");
  view.LoadPage("other.htm");
  EXPECT_EQ(Browser(view).Movies().Count(), 0u);
}

TEST_F(PageMoviesTest, PaperTakesTheFirstFrame) {
  Show(Animation(3, 40));
  // Until the view shows a later frame.
  QElapsedTimer timer;
  timer.start();
  while (ShownFrame(Browser(view).viewport()->grab().toImage()) <= 0 && timer.elapsed() < 2000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GT(ShownFrame(Browser(view).viewport()->grab().toImage()), 0);
  QImage paper(400, 300, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  view.LayOutPages(TPrintLayout{QRectF(0, 0, 400, 300), 1.0, {}, {}}).front().play(&painter);
  painter.end();
  EXPECT_EQ(ShownFrame(paper), 0);
}

}  // namespace
}  // namespace kv
