// A paint device that only tells a resolution: laid out for it, a document
// takes its lengths (point sizes, margins, borders, pictures) that many times
// larger and is drawn at the new size on the screen, as a browser's zoom does.
#pragma once

#include <QPaintDevice>

namespace kv {

class TZoomDevice : public QPaintDevice {
 public:
  explicit TZoomDevice(double zoom) : FZoom(zoom) {}
  QPaintEngine* paintEngine() const override { return nullptr; }
  double Zoom() const { return FZoom; }

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  double FZoom;
};

}  // namespace kv
