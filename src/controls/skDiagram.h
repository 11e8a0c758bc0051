// The bar diagram: one horizontal bar per name=value line of a data file, all
// on one scale set by the largest value, the name at the bar's left end and
// the value at its right. The bars are painted by the diagram rather than
// being widgets each, so that a chart of a thousand bars loads and draws at
// once; each bar still lays itself out and paints itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/DiagramData.h"
#include "controls/skControl.h"

class QPainter;

namespace kv {

// A font as the diagram's texts use it: the face and the colour together.
struct TDiagramFont {
  QFont Font;
  QColor Color;
};

// One bar (a stripe of the chart).
class TPoloska {
 public:
  TPoloska();

  void SetValue(double value);                  // shown in its shortest form
  void SetValue(double value, std::string text);  // shown as the data file writes it
  void SetMax(double max) { FMax = max; }
  void SetCaption(const std::string& caption);
  void SetBackColor(QColor color) { FBackColor = color; }
  void SetBarColor(QColor color) { FBarColor = color; }
  void SetStripeColor(QColor color) { FStripeColor = color; }
  void SetStripeHeight(int pixels) { FStripeHeight = pixels; }
  void SetBorder(int pixels) { FBorder = pixels; }
  // The fonts are shared with whoever else holds them: a change reaches the
  // bar at its next paint.
  void SetFonts(std::shared_ptr<const TDiagramFont> caption, std::shared_ptr<const TDiagramFont> value);

  // Where the bar lies in the diagram; a new size lays it out again.
  void SetBounds(const QRect& bounds);
  // Computes the scale and the places of the bar, the texts and the stripe.
  void Layout(int width, int height);
  // Lays the bar out for its current size.
  void Refresh() { Layout(FBounds.width(), FBounds.height()); }
  // Paints the bar at its bounds.
  void Paint(QPainter& painter) const;

  const QRect& Bounds() const { return FBounds; }
  const std::string& Caption() const { return FCaption; }
  const std::string& ValueText() const { return FValueText; }
  double Value() const { return FValue; }
  double Max() const { return FMax; }
  const TBarLayout& Parts() const { return FParts; }
  // The bar's drawn length in pixels (0 when it draws none).
  int Length() const;

 private:
  TBarLayout FParts;
  double FValue = 0;
  double FMax = 100.0;
  std::string FCaption = "TPoloska";
  std::string FValueText = "0";
  QString FCaptionShown;
  QString FValueShown;
  std::shared_ptr<const TDiagramFont> FCaptionFont;
  std::shared_ptr<const TDiagramFont> FValueFont;
  QColor FBackColor{0x80, 0x80, 0x80};
  QColor FBarColor{255, 0, 0};
  QColor FStripeColor{0xC0, 0xC0, 0xC0};
  int FStripeHeight = 2;
  int FBorder = 2;
  QRect FBounds{0, 0, 150, 20};
};

class TskDiagram : public QWidget, public TSkControl {
  Q_OBJECT

 public:
  explicit TskDiagram(QWidget* parent);
  ~TskDiagram() override;
  bool ApplyKey(const std::string& key, const std::string& value, TControlContext& context) override;

  // Frees every bar; the maximum starts again from 0.
  void Clear();
  // Reads a data file from the course folder and builds its bars. A file
  // that cannot be read is reported and the bars stay as they are.
  void LoadFile(const std::string& fileName);
  // Builds the bars of a data file's lines, in file order from the top.
  void LoadLines(const std::vector<std::string>& lines);
  // Raises the common maximum of every bar; a smaller value is ignored.
  void SetMax(double max);
  // Every bar, existing and to come, gets this height.
  void SetLineHeight(int pixels);
  // The diagram takes the height of its bars.
  void FitHeight();
  // Colours, margin and stripe height reach the bars created after them.
  void SetBarColor(QColor color) { FBarColor = color; }
  void SetSeparatorColor(QColor color) { FSeparatorColor = color; }
  void SetMargin(int pixels) { FMargin = pixels; }
  void SetSeparatorHeight(int pixels) { FSeparatorHeight = pixels; }
  // A font value (name*size*colour*style) changes the font every bar uses.
  void ApplyCaptionFont(const std::string& value);
  void ApplyNumberFont(const std::string& value);

  const std::vector<std::unique_ptr<TPoloska>>& Bars() const { return FBars; }
  double Max() const { return FMax; }
  int LineHeight() const { return FLineHeight; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Build(const TDiagramData& data);
  // Places every bar below the one before, as wide as the diagram.
  void PlaceBars();

  int FLineHeight = 20;
  double FMax = 0;
  std::vector<std::unique_ptr<TPoloska>> FBars;
  std::shared_ptr<TDiagramFont> FCaptionFont;
  std::shared_ptr<TDiagramFont> FNumberFont;
  QColor FBarBackColor{0x80, 0x80, 0x80};
  QColor FBarColor{255, 0, 0};
  QColor FSeparatorColor{0xC0, 0xC0, 0xC0};
  int FSeparatorHeight = 2;
  int FMargin = 2;
};

}  // namespace kv
