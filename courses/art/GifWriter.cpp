#include "GifWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace art {
namespace {

constexpr int kMaxColours = 256;
constexpr int kMaxCodes = 4096;  // LZW codes are at most 12 bits wide

// --- The palette -----------------------------------------------------------------

struct TColour {
  QRgb Rgb;
  std::int64_t Count;
};

int Channel(QRgb rgb, int channel) { return channel == 0 ? qRed(rgb) : channel == 1 ? qGreen(rgb) : qBlue(rgb); }

// A run of the colour list that becomes one palette entry.
struct TBox {
  std::size_t Begin, End;
  int WidestChannel = 0;
  int Span = 0;
  std::int64_t Count = 0;
};

TBox Measure(const std::vector<TColour>& colours, std::size_t begin, std::size_t end) {
  TBox box{begin, end};
  for (int channel = 0; channel < 3; ++channel) {
    int low = 255, high = 0;
    for (std::size_t i = begin; i < end; ++i) {
      low = std::min(low, Channel(colours[i].Rgb, channel));
      high = std::max(high, Channel(colours[i].Rgb, channel));
    }
    if (high - low > box.Span) {
      box.Span = high - low;
      box.WidestChannel = channel;
    }
  }
  for (std::size_t i = begin; i < end; ++i) box.Count += colours[i].Count;
  return box;
}

// Median cut: the box whose colours spread widest, weighed by the pixels they
// cover, is halved at its median along that spread, until there are enough
// boxes or every box holds one colour; each box gives the mean of its pixels.
std::vector<QRgb> ChoosePalette(std::vector<TColour> colours) {
  std::vector<TBox> boxes{Measure(colours, 0, colours.size())};
  while (boxes.size() < kMaxColours) {
    const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const TBox& a, const TBox& b) {
      return double(a.Span) * double(a.Count) < double(b.Span) * double(b.Count);
    });
    if (widest->Span == 0) break;
    const TBox box = *widest;
    std::sort(colours.begin() + box.Begin, colours.begin() + box.End, [&](const TColour& a, const TColour& b) {
      return Channel(a.Rgb, box.WidestChannel) < Channel(b.Rgb, box.WidestChannel);
    });
    // The first colour past half the pixels starts the second box; each box keeps at least one colour.
    std::size_t middle = box.Begin + 1;
    for (std::int64_t seen = colours[box.Begin].Count; middle < box.End - 1 && seen * 2 < box.Count; ++middle)
      seen += colours[middle].Count;
    *widest = Measure(colours, box.Begin, middle);
    boxes.push_back(Measure(colours, middle, box.End));
  }
  std::vector<QRgb> palette;
  for (const TBox& box : boxes) {
    std::array<std::int64_t, 3> sum{};
    for (std::size_t i = box.Begin; i < box.End; ++i)
      for (int channel = 0; channel < 3; ++channel) sum[channel] += Channel(colours[i].Rgb, channel) * colours[i].Count;
    const auto mean = [&](int channel) { return int((sum[channel] + box.Count / 2) / box.Count); };
    palette.push_back(qRgb(mean(0), mean(1), mean(2)));
  }
  return palette;
}

int Distance(QRgb a, QRgb b) {
  const int red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b), blue = qBlue(a) - qBlue(b);
  return red * red + green * green + blue * blue;
}

std::uint8_t Nearest(const std::vector<QRgb>& palette, QRgb rgb) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < palette.size(); ++i)
    if (Distance(palette[i], rgb) < Distance(palette[best], rgb)) best = i;
  return static_cast<std::uint8_t>(best);
}

// --- LZW -------------------------------------------------------------------------

// Codes packed from the lowest bit up, in sub-blocks of at most 255 bytes.
class TCodeStream {
 public:
  void Put(int code, int width) {
    FBits |= std::uint32_t(code) << FCount;
    FCount += width;
    for (; FCount >= 8; FCount -= 8, FBits >>= 8) FBytes.push_back(char(FBits & 0xFF));
  }
  QByteArray Blocks() {
    if (FCount > 0) FBytes.push_back(char(FBits & 0xFF));
    QByteArray out;
    for (qsizetype at = 0; at < FBytes.size(); at += 255) {
      const qsizetype length = std::min<qsizetype>(255, FBytes.size() - at);
      out.append(char(length));
      out.append(FBytes.constData() + at, length);
    }
    out.append('\0');
    return out;
  }

 private:
  QByteArray FBytes;
  std::uint32_t FBits = 0;
  int FCount = 0;
};

// Variable-width LZW as GIF decoders expect it: the width grows when the code
// just given out needs it, and a full table of 4096 codes is started afresh
// with a clear code.
QByteArray Compress(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::unordered_map<std::uint32_t, int> table;
  int next = end + 1, width = minCodeSize + 1;
  TCodeStream stream;
  stream.Put(clear, width);
  int prefix = indices.front();
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const std::uint32_t key = std::uint32_t(prefix) << 8 | indices[i];
    if (const auto found = table.find(key); found != table.end()) {
      prefix = found->second;
      continue;
    }
    stream.Put(prefix, width);
    if (next < kMaxCodes) {
      table.emplace(key, next++);
      if (next > (1 << width) && width < 12) ++width;
    } else {
      stream.Put(clear, width);
      table.clear();
      next = end + 1;
      width = minCodeSize + 1;
    }
    prefix = indices[i];
  }
  stream.Put(prefix, width);
  stream.Put(end, width);
  return stream.Blocks();
}

// --- The file ----------------------------------------------------------------------

void PutWord(QByteArray& out, int value) {
  out.append(char(value & 0xFF));
  out.append(char((value >> 8) & 0xFF));
}

using TIndexed = std::vector<std::uint8_t>;

// The smallest rectangle in which `frame` differs from `before`; a frame that
// changes nothing still needs one pixel to carry its delay.
QRect Changed(const TIndexed& before, const TIndexed& frame, QSize size) {
  int left = size.width(), top = size.height(), right = -1, bottom = -1;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const std::size_t at = std::size_t(y) * size.width() + x;
      if (before[at] == frame[at]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  return right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
}

void PutFrame(QByteArray& out, const TIndexed& indices, QSize size, const QRect& area, int delayMs, int minCodeSize) {
  // Graphic control: the delay in hundredths of a second (below 2, browsers
  // wait 10 instead), and each frame left in place for the next to cover.
  out.append("\x21\xF9\x04\x04", 4);
  PutWord(out, std::clamp((delayMs + 5) / 10, 2, 0xFFFF));
  out.append("\x00\x00", 2);
  out.append('\x2C');
  PutWord(out, area.left());
  PutWord(out, area.top());
  PutWord(out, area.width());
  PutWord(out, area.height());
  out.append('\0');  // no palette of its own, not interlaced
  TIndexed cut;
  cut.reserve(std::size_t(area.width()) * area.height());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto row = indices.begin() + std::ptrdiff_t(y) * size.width();
    cut.insert(cut.end(), row + area.left(), row + area.right() + 1);
  }
  out.append(char(minCodeSize));
  out.append(Compress(cut, minCodeSize));
}

}  // namespace

QByteArray EncodeGif(const std::vector<TGifFrame>& frames) {
  if (frames.empty() || frames.front().Image.isNull()) return {};
  const QSize size = frames.front().Image.size();
  if (size.width() > 0xFFFF || size.height() > 0xFFFF) return {};
  std::vector<QImage> images;
  std::unordered_map<QRgb, std::int64_t> histogram;
  for (const TGifFrame& frame : frames) {
    if (frame.Image.size() != size) return {};
    images.push_back(frame.Image.convertToFormat(QImage::Format_RGB32));
    for (int y = 0; y < size.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(images.back().constScanLine(y));
      for (int x = 0; x < size.width(); ++x) ++histogram[row[x] & RGB_MASK];
    }
  }
  std::vector<TColour> colours;
  for (const auto& [rgb, count] : histogram) colours.push_back({rgb, count});
  std::vector<QRgb> palette = ChoosePalette(std::move(colours));
  std::unordered_map<QRgb, std::uint8_t> nearest;
  for (const auto& [rgb, count] : histogram) nearest.emplace(rgb, Nearest(palette, rgb));

  int bits = 1;
  while ((1 << bits) < int(palette.size())) ++bits;
  palette.resize(std::size_t(1) << bits, qRgb(0, 0, 0));
  const int minCodeSize = std::max(2, bits);

  QByteArray out("GIF89a");
  PutWord(out, size.width());
  PutWord(out, size.height());
  out.append(char(0xF0 | (bits - 1)));  // a global palette of 2^bits colours, 8 bits a channel
  out.append("\x00\x00", 2);            // background, aspect
  for (const QRgb rgb : palette) {
    out.append(char(qRed(rgb)));
    out.append(char(qGreen(rgb)));
    out.append(char(qBlue(rgb)));
  }
  // Loop for ever.
  out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

  TIndexed before;
  for (std::size_t i = 0; i < images.size(); ++i) {
    TIndexed indices(std::size_t(size.width()) * size.height());
    for (int y = 0; y < size.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(images[i].constScanLine(y));
      for (int x = 0; x < size.width(); ++x) indices[std::size_t(y) * size.width() + x] = nearest[row[x] & RGB_MASK];
    }
    const QRect area = i == 0 ? QRect(QPoint(0, 0), size) : Changed(before, indices, size);
    PutFrame(out, indices, size, area, frames[i].DelayMs, minCodeSize);
    before = std::move(indices);
  }
  out.append('\x3B');
  return out;
}

}  // namespace art
