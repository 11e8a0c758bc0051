// The arithmetic of the print preview, apart from its widgets: the zoom each
// mode of the zoom box gives, where the pages lie on the desk, and the steps
// of the zoom and print-scale tools.
#pragma once

namespace kv {

// The printer's sheet: its whole size in printer dots and the printer's dots per inch.
struct TSheet {
  int Width = 0;
  int Height = 0;
  int DpiX = 1;
  int DpiY = 1;
};

struct TBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// Where the desk (the sheet the pages lie on) and the pages go in the scroll
// box's client area.
struct TPreviewPlacement {
  TBox Inner;
  TBox Page1;
  TBox Page2;
};

// The zoom box's modes: the item index is the mode.
enum TZoomMode { kZoomWholePage = 0, kZoomPageWidth = 1, kZoomManual = 2, kZoomModes = 12 };

// The zoom at which the sheet's width (height) fills the client area less a margin of 20.
double FitWidthZoom(int clientWidth, int screenDpi, const TSheet& sheet);
double FitHeightZoom(int clientHeight, int screenDpi, const TSheet& sheet);
// The zoom of a mode of the zoom box; `manual` is the zoom the zoom tool left.
double ZoomOfMode(int mode, double fitWidth, double fitHeight, double manual);

// The pages at `zoom` on a desk that fills the client area at least, centred
// where they are smaller than it, 10 from its edges where they are larger.
TPreviewPlacement PlacePages(double zoom, int screenDpi, const TSheet& sheet, bool twoPages, int clientWidth,
                             int clientHeight);

// The zoom tool: a left click enlarges by 1.25 while below 20, a right click
// reduces by 1.25 while above 0.1.
double ZoomToolStep(double zoom, bool enlarge);
// The print-scale tool: the printed size (100 / scale %) grows by 1.25 while
// below 150 % (left click), shrinks by 1.25 while above 50 % (right click).
double PrintScaleStep(double printScale, bool enlarge);

}  // namespace kv
