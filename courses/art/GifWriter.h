// Animated GIF files for the demo's pictures: Qt reads GIF but cannot write it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace art {

struct TGifFrame {
  QImage Image;  // opaque; alpha is ignored
  int DelayMs = 100;
};

// A GIF89a that loops for ever, all frames sharing one palette of at most 256
// colours chosen from the colours they use (exact when they use no more).
// Each frame after the first stores only the rectangle in which it differs
// from the frame before. Empty when there are no frames or their sizes differ.
QByteArray EncodeGif(const std::vector<TGifFrame>& frames);

}  // namespace art
