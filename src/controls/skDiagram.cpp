/*
 * Builds the diagram's bars from parsed data lines, lays each out and paints it. LoadFile and
 * LoadLines both go through Build, which clears the old bars, raises the maximum and stacks the
 * new bars one line height apart. The diagram owns every bar and holds the two fonts that all of
 * them share, so a font key changes every bar at once.
 */
#include "skDiagram.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "pack/gPack.h"
#include "platform/TextCodec.h"
#include "platform/Translation.h"
#include "platform/skValues.h"
#include "util/FillArgs.h"
#include "util/Messages.h"
#include "util/TextLines.h"
#include "util/uUtils.h"

namespace kv {
namespace {

// A line higher than this is no line of a chart; with it, every bar's top
// stays far inside the pixel range however many bars there are.
constexpr int kMaxLineHeight = 1 << 14;

// Each call makes a new font record, so the caption and number fonts are never one object.
std::shared_ptr<TDiagramFont> DefaultFont() {
  return std::make_shared<TDiagramFont>(TDiagramFont{QFont("Verdana", 8), QColor(255, 255, 255)});
}

// TBarRect's Right and Bottom are exclusive while QRect's two-corner form is inclusive, hence the
// minus one: Left 0 and Right 10 give a QRect 10 pixels wide.
QRect ToQRect(const TBarRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

void FillPart(QPainter& painter, const TBarRect& part, const QColor& color) {
  if (!part.Empty()) painter.fillRect(ToQRect(part), color);
}

void DrawText(QPainter& painter, const TBarRect& box, const TDiagramFont& font, int alignment, const QString& text) {
  if (box.Empty() || text.isEmpty()) return;
  painter.setFont(font.Font);
  painter.setPen(font.Color);
  painter.drawText(ToQRect(box), alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// A font value applied to a font shared by the bars.
void ApplyFontValue(TDiagramFont& font, const std::string& value) {
  // ApplyFont works on a widget, so a throwaway label carries the font and colour through it and
  // the result is read back.
  QLabel probe;
  probe.setFont(font.Font);
  QPalette palette = probe.palette();
  palette.setColor(QPalette::WindowText, font.Color);
  probe.setPalette(palette);
  ApplyFont(&probe, value);
  font.Font = probe.font();
  font.Color = probe.palette().color(QPalette::WindowText);
}

}  // namespace

TPoloska::TPoloska() : FCaptionFont(DefaultFont()), FValueFont(DefaultFont()) {
  // Fills the shown texts from the default caption and value, then lays the bar out for its
  // default 150 by 20 bounds.
  FCaptionShown = ToQString(FCaption);
  FValueShown = ToQString(FValueText);
  Refresh();
}

void TPoloska::SetValue(double value) { SetValue(value, FormatDiagramValue(value)); }

void TPoloska::SetValue(double value, std::string text) {
  FValue = value;
  FValueText = std::move(text);
  FValueShown = ToQString(FValueText);
}

void TPoloska::SetCaption(const std::string& caption) {
  FCaption = caption;
  FCaptionShown = ToQString(caption);
}

void TPoloska::SetFonts(std::shared_ptr<const TDiagramFont> caption, std::shared_ptr<const TDiagramFont> value) {
  FCaptionFont = std::move(caption);
  FValueFont = std::move(value);
}

void TPoloska::SetBounds(const QRect& bounds) {
  // Only a size change needs a new layout: the parts are bar-local, since Paint translates to the
  // bounds' corner, so a move alone keeps them.
  const bool resized = bounds.size() != FBounds.size();
  FBounds = bounds;
  if (resized) Refresh();
}

void TPoloska::Layout(int width, int height) {
  FParts = LayoutBar(width, height, FBorder, FStripeHeight, FMax, FValue);
}

int TPoloska::Length() const {
  // A zero value gives length 0 to match Paint, which skips the bar fill for a zero value.
  if (FValue == 0 || FParts.Bar.Empty()) return 0;
  return FParts.Bar.Right - FParts.Bar.Left;
}

void TPoloska::Paint(QPainter& painter) const {
  painter.save();
  painter.translate(FBounds.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), FBounds.size()));
  painter.fillRect(QRect(QPoint(0, 0), FBounds.size()), FBackColor);
  if (FValue != 0) FillPart(painter, FParts.Bar, FBarColor);
  FillPart(painter, FParts.Stripe, FStripeColor);
  DrawText(painter, FParts.Text, *FCaptionFont, Qt::AlignLeft, FCaptionShown);
  DrawText(painter, FParts.Text, *FValueFont, Qt::AlignRight, FValueShown);
  painter.restore();
}

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent), FCaptionFont(DefaultFont()), FNumberFont(DefaultFont()) {
  resize(300, 200);
}

TskDiagram::~TskDiagram() = default;

bool TskDiagram::ApplyKey(const std::string& key, const std::string& value, TControlContext&) {
  if (key == "max") SetMax(StrToInt(value));
  else if (key == "height_line") SetLineHeight(StrToInt(value));
  else if (key == "color_separat") SetSeparatorColor(ToQColor(ParseColor(value)));
  else if (key == "color_polosa") SetBarColor(ToQColor(ParseColor(value)));
  else if (key == "font_caption") ApplyCaptionFont(value);
  else if (key == "font_number") ApplyNumberFont(value);
  else if (key == "margin") SetMargin(StrToInt(value));
  else if (key == "separate") SetSeparatorHeight(StrToInt(value));
  else if (key == "load") LoadFile(value);
  else return false;
  return true;
}

void TskDiagram::Clear() {
  FBars.clear();
  FMax = 0;
  update();
}

void TskDiagram::LoadFile(const std::string& fileName) {
  // Through the pack like every course file, so that a course may ship its
  // data inside the archive or beside it; a missing file is said there.
  TPack bytes;
  if (!ReadPackFile(fileName, bytes)) return;
  const TDiagramData data = ReadDiagramLines(SplitLines(bytes.View()));
  if (data.LeftOut > 0)
    ShowMessage(FillArgs(TrText("Diagram", "%1: строк больше %2, остальные не показаны."),
                         {DisplayPath(fileName), std::to_string(kMaxDiagramBars)}));
  Build(data);
}

void TskDiagram::LoadLines(const std::vector<std::string>& lines) { Build(ReadDiagramLines(lines)); }

void TskDiagram::Build(const TDiagramData& data) {
  // Clear resets the maximum to 0 first, so SetMax takes the data's largest value even when it is
  // below the old scale.
  Clear();
  SetMax(data.Largest);
  FBars.reserve(data.Entries.size());
  for (const TDiagramEntry& entry : data.Entries) {
    auto bar = std::make_unique<TPoloska>();
    bar->SetBackColor(FBarBackColor);
    bar->SetMax(FMax);
    bar->SetValue(entry.Value, entry.ValueText);
    bar->SetCaption(entry.Name);
    bar->SetBarColor(FBarColor);
    bar->SetStripeColor(FSeparatorColor);
    bar->SetFonts(FCaptionFont, FNumberFont);
    bar->SetStripeHeight(FSeparatorHeight);
    bar->SetBorder(FMargin);
    FBars.push_back(std::move(bar));
  }
  PlaceBars();
  // A bar whose size did not change in PlaceBars has not laid itself out with its new value and
  // maximum yet, hence this refresh.
  for (const auto& bar : FBars) bar->Refresh();
  FitHeight();
  update();
}

void TskDiagram::SetMax(double max) {
  // The negated test also ignores a NaN maximum, which compares false with everything.
  if (!(max >= FMax)) return;
  FMax = max;
  // The bars take the new scale at once: a maximum raised after the data
  // was loaded is seen without waiting for a resize.
  for (const auto& bar : FBars) {
    bar->SetMax(max);
    bar->Refresh();
  }
  update();
}

void TskDiagram::SetLineHeight(int pixels) {
  // Clamped so that a negative height never reaches the bounds or the paint arithmetic; 0 leaves
  // every bar empty and stops painting.
  FLineHeight = std::clamp(pixels, 0, kMaxLineHeight);
  PlaceBars();
  update();
}

void TskDiagram::FitHeight() {
  // Computed in 64 bits and capped at QWIDGETSIZE_MAX: 200000 bars of 16384 pixels would overflow
  // an int.
  const long long height = static_cast<long long>(FBars.size()) * FLineHeight;
  resize(width(), static_cast<int>(std::min<long long>(height, QWIDGETSIZE_MAX)));
}

void TskDiagram::ApplyCaptionFont(const std::string& value) {
  ApplyFontValue(*FCaptionFont, value);
  update();
}

void TskDiagram::ApplyNumberFont(const std::string& value) {
  ApplyFontValue(*FNumberFont, value);
  update();
}

void TskDiagram::PlaceBars() {
  for (std::size_t i = 0; i < FBars.size(); ++i)
    FBars[i]->SetBounds(QRect(0, static_cast<int>(i) * FLineHeight, width(), FLineHeight));
}

void TskDiagram::resizeEvent(QResizeEvent*) { PlaceBars(); }

void TskDiagram::paintEvent(QPaintEvent* event) {
  // A zero line height would divide by zero below.
  if (FBars.empty() || FLineHeight == 0) return;
  QPainter painter(this);
  // Only the bars in the part to paint: a long chart draws what shows.
  const QRect area = event->rect();
  // Integer division maps pixel rows to bar indices: with 20-pixel lines, rows 35 to 84 paint bars
  // 1 through 4, and the size check stops at the last bar.
  const std::size_t first = static_cast<std::size_t>(std::max(0, area.top() / FLineHeight));
  const std::size_t last = static_cast<std::size_t>(std::max(0, area.bottom() / FLineHeight));
  for (std::size_t i = first; i <= last && i < FBars.size(); ++i) FBars[i]->Paint(painter);
}

}  // namespace kv
