// The size an image control gives its picture when it scales it to its
// parent: as wide as the parent within the control's zoom range, then shrunk
// to the parent's height when that leaves it too tall.
#pragma once

#include <optional>

namespace kv {

struct TPictureSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TPictureSize&) const = default;
};

// Smallest and largest scale factors; 0 (or less) sets no limit.
struct TZoomRange {
  double Min = 0;
  double Max = 0;
};

struct TPictureFit {
  TPictureSize Size;  // rounded up to whole pixels
  // The picture keeps its pixels as they are: the factor came out exactly 1.
  bool Unscaled = false;
};

// The scaled size of `picture` in `parent`; none when either has no area.
// The size is capped at `maxSide` on its longer side, aspect kept, so that
// a zoom limit of thousands of percent cannot ask for a giant picture.
std::optional<TPictureFit> FitPicture(TPictureSize parent, TPictureSize picture, TZoomRange zoom, int maxSide);

// The zoom factor of a limit the description gives in percent.
double ZoomOfPercent(int percent);

}  // namespace kv
