/*
 * Pure arithmetic for the preview. It converts a sheet measured in printer dots to screen pixels
 * at a zoom (screen dpi × zoom × dots / printer dpi), finds the zooms that fit the client area,
 * and centres one or two pages, each with a margin of 20 pixels, on a desk at least as large as
 * that area.
 */
#include "PreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// Truncated, so at 96 dpi and zoom 1 a 4960-dot sheet at 600 dpi is 793 pixels, not 794.
int Scaled(double zoom, int screenDpi, int dots, int dpi) {
  return static_cast<int>(std::trunc(screenDpi * zoom * dots / std::max(dpi, 1)));
}

double Fit(int client, int screenDpi, int dots, int dpi) {
  if (dots <= 0 || screenDpi <= 0) return 1.0;
  // A client area narrower than the margin would give a page of no size at all.
  return std::max(client - 20, 1) / static_cast<double>(screenDpi) / (dots / static_cast<double>(std::max(dpi, 1)));
}

}  // namespace

double FitWidthZoom(int clientWidth, int screenDpi, const TSheet& sheet) {
  return Fit(clientWidth, screenDpi, sheet.Width, sheet.DpiX);
}

double FitHeightZoom(int clientHeight, int screenDpi, const TSheet& sheet) {
  return Fit(clientHeight, screenDpi, sheet.Height, sheet.DpiY);
}

double ZoomOfMode(int mode, double fitWidth, double fitHeight, double manual) {
  static const double kFixed[] = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};
  if (mode == kZoomWholePage) return std::min(fitWidth, fitHeight);
  if (mode == kZoomPageWidth) return fitWidth;
  if (mode == kZoomManual) return manual;
  // Modes 3 to 11 index the fixed zooms; anything else falls back to 1.
  if (mode > kZoomManual && mode < kZoomModes) return kFixed[mode - 3];
  return 1;
}

TPreviewPlacement PlacePages(double zoom, int screenDpi, const TSheet& sheet, bool twoPages, int clientWidth,
                             int clientHeight) {
  TPreviewPlacement placement;
  TBox& page = placement.Page1;
  page.Height = Scaled(zoom, screenDpi, sheet.Height, sheet.DpiY);
  page.Width = Scaled(zoom, screenDpi, sheet.Width, sheet.DpiX);
  const int w = page.Width + 20 + (twoPages ? page.Width + 20 : 0);
  TBox& inner = placement.Inner;
  inner.Height = std::max(page.Height + 20, clientHeight - 1);
  inner.Width = std::max(w, clientWidth - 1);
  // A page of 500 on a desk of 700 gets a top of 350 - 250 = 100; one that needs more than the
  // desk starts at 10.
  page.Top = page.Height + 20 < inner.Height ? inner.Height / 2 - page.Height / 2 : 10;
  page.Left = w < inner.Width ? inner.Width / 2 - (w - 20) / 2 : 10;
  if (twoPages) placement.Page2 = {page.Left + page.Width + 20, page.Top, page.Width, page.Height};
  return placement;
}

double ZoomToolStep(double zoom, bool enlarge) {
  if (enlarge) return zoom < 20 ? zoom * 1.25 : zoom;
  return zoom > 0.1 ? zoom / 1.25 : zoom;
}

double PrintScaleStep(double printScale, bool enlarge) {
  const double percent = 100 / printScale;
  // The printed size is 100 / scale, so enlarging it divides the scale.
  if (enlarge) return percent < 150 ? printScale / 1.25 : printScale;
  return percent > 50 ? printScale * 1.25 : printScale;
}

}  // namespace kv
