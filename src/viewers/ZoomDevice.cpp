#include "ZoomDevice.h"

#include <cmath>

namespace kv {

namespace {

constexpr int kScreenDpi = 96;  // the resolution pages' lengths are written for

}  // namespace

int TZoomDevice::metric(PaintDeviceMetric metric) const {
  const int dpi = static_cast<int>(std::lround(kScreenDpi * FZoom));
  switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return dpi;
    // A screen's worth of room: the layout asks, it never draws here.
    case PdmWidth:
      return 1920;
    case PdmHeight:
      return 1080;
    case PdmWidthMM:
      return 1920 * 254 / (dpi * 10);
    case PdmHeightMM:
      return 1080 * 254 / (dpi * 10);
    case PdmNumColors:
      return 0x1000000;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

}  // namespace kv
