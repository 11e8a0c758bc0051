/*
 * Checks EncodeGif by decoding its output with Qt's GIF reader. Pictures of at most 256 colours
 * must come back pixel for pixel with their delays. A gradient must come back close to the source.
 * Bad input must give empty bytes. Test pictures come from small generators, and TwoFrames pairs
 * each one with a copy differing in a single pixel.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <functional>

#include "GifWriter.h"

namespace art {
namespace {

struct TDecoded {
  std::vector<QImage> Frames;
  std::vector<int> Delays;
  int Loops = 0;
  QSize Size;
};

// The bytes are taken by value because QBuffer needs a non-const array. Each frame is converted to
// RGB32 so it compares exactly with sources of that format. Each delay is read right after its
// frame, and the expected order {120, 350} relies on this.
TDecoded Decode(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  TDecoded decoded;
  decoded.Size = reader.size();
  // Qt reports a GIF that loops for ever as -1.
  decoded.Loops = reader.loopCount();
  QImage frame;
  while (reader.read(&frame)) {
    decoded.Frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    decoded.Delays.push_back(reader.nextImageDelay());
  }
  return decoded;
}

// A picture of `colours` different colours at random, so that the
// compression's table fills up and starts afresh many times.
QImage Noise(QSize size, int colours) {
  // The fixed seed gives the same picture on every run.
  QRandomGenerator random(7);
  std::vector<QRgb> palette;
  // The blue channel is i, so all colours stay distinct for fewer than 256 of them; for example,
  // i=2 gives (74, 182, 2).
  for (int i = 0; i < colours; ++i) palette.push_back(qRgb(i * 37 % 256, i * 91 % 256, i));
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, palette[random.bounded(colours)]);
  return image;
}

QImage Plain(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QImage Stripes(QSize size) {
  QImage image = Plain(size, qRgb(255, 255, 255));
  for (int y = 0; y < size.height(); y += 2)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(0x1F, 0x6B, 0x52));
  return image;
}

// The first picture and a copy of it with a small square changed, so that
// the second frame stores only that square.
std::vector<TGifFrame> TwoFrames(const QImage& first) {
  QImage second = first.copy();
  // XOR with 0x00FFFFFF inverts red, green and blue and keeps alpha. For the one-pixel case,
  // (1,2,3) at (0,0) becomes (254,253,252).
  second.setPixel(first.width() / 2, first.height() / 2, first.pixel(0, 0) ^ 0x00FFFFFF);
  return {{first, 120}, {second, 350}};
}

TEST(GifWriterTest, FramesOfAtMost256ColoursComeBackExactlyWithTheirDelaysLoopingForEver) {
  const struct {
    const char* Name;
    QImage Picture;
  } cases[] = {
      {"one colour", Plain({300, 200}, qRgb(0xFF, 0xC8, 0x3D))},
      {"two colours", Stripes({37, 23})},
      {"200 colours at random", Noise({160, 120}, 200)},
      {"255 colours at random", Noise({64, 64}, 255)},
      {"one pixel", Plain({1, 1}, qRgb(1, 2, 3))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TGifFrame> frames = TwoFrames(c.Picture);
    // Each case encodes two frames, so any change between the frames must survive the encoding
    // too.
    const TDecoded decoded = Decode(EncodeGif(frames));
    EXPECT_EQ(decoded.Size, c.Picture.size());
    EXPECT_EQ(decoded.Loops, -1);
    ASSERT_EQ(decoded.Frames.size(), 2u);
    EXPECT_EQ(decoded.Delays, (std::vector<int>{120, 350}));
    // Exact equality holds because the source plus the one inverted pixel stays within 256
    // colours; 255 random colours is the largest case for that reason.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(decoded.Frames[i], frames[i].Image.convertToFormat(QImage::Format_RGB32));
  }
}

// A smooth gradient of some 16,000 colours: each pixel comes back close to
// the source, the broad areas closest.
TEST(GifWriterTest, ManyColoursAreReducedToNearbyOnes) {
  QImage gradient(256, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x));
  const TDecoded decoded = Decode(EncodeGif({{gradient, 100}, {gradient, 100}}));
  ASSERT_EQ(decoded.Frames.size(), 2u);
  double total = 0;
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      const QRgb a = gradient.pixel(x, y), b = decoded.Frames[1].pixel(x, y);
      // The error of a pixel is its largest channel difference.
      const int error = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      total += error;
      worst = std::max(worst, error);
    }
  // Mean error must stay below 8 and the worst below 40.
  EXPECT_LT(total / (256 * 64), 8);
  EXPECT_LT(worst, 40);
}

TEST(GifWriterTest, NoFramesOrFramesOfDifferentSizesGiveNothing) {
  EXPECT_TRUE(EncodeGif({}).isEmpty());
  EXPECT_TRUE(EncodeGif({{QImage(), 100}}).isEmpty());
  // Frames of 10×10 and 10×11 differ in size.
  EXPECT_TRUE(EncodeGif({{Plain({10, 10}, 0), 100}, {Plain({10, 11}, 0), 100}}).isEmpty());
}

}  // namespace
}  // namespace art
