/*
 * Scales the picture to its parent's width, clamps that factor to the zoom range, shrinks it to
 * the parent's height if it is then too tall, and finally caps the longer side at maxSide.
 */
#include "PictureFit.h"

#include <algorithm>
#include <cmath>

namespace kv {

std::optional<TPictureFit> FitPicture(TPictureSize parent, TPictureSize picture, TZoomRange zoom, int maxSide) {
  if (parent.Width <= 0 || parent.Height <= 0 || picture.Width <= 0 || picture.Height <= 0) return std::nullopt;
  // Parent 400x300, picture 200x100: k is 2, giving 400x200, which fits the height, so Unscaled
  // stays false.
  double k = double(parent.Width) / picture.Width;
  if (zoom.Min > 0 && k < zoom.Min) k = zoom.Min;
  if (zoom.Max > 0 && k > zoom.Max) k = zoom.Max;
  double w = picture.Width * k;
  double h = picture.Height * k;
  if (parent.Height < h) {
    // Only this second factor decides below whether the pixels change.
    k = parent.Height / h;
    w *= k;
    h *= k;
  }
  TPictureFit fit;
  fit.Unscaled = k == 1.0;
  const double longest = std::max(w, h);
  if (longest > maxSide) {
    w *= maxSide / longest;
    h *= maxSide / longest;
    fit.Unscaled = false;
  }
  fit.Size = {std::max(1, int(std::ceil(w))), std::max(1, int(std::ceil(h)))};
  return fit;
}

// A non-positive percent gives 0, which means no limit.
double ZoomOfPercent(int percent) { return percent > 0 ? percent / 100.0 : 0.0; }

}  // namespace kv
