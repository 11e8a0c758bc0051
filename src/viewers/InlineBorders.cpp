/*
 * Turns runs of text whose tooltip carries the border mark into framed boxes drawn over the
 * laid-out document. Find walks every block's fragments once, merging adjacent fragments with the
 * same mark into one run and reading the four sides from the mark. Draw then measures each run
 * line by line with the block's layout and paints each side as a filled strip, two thin strips or
 * a pen line. Tip gives the title stored in the mark after its first '|', so tooltips show what
 * the page meant.
 */
#include "InlineBorders.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "PageNormaliser.h"

namespace kv {

namespace {

// The mark as a Latin-1 view, so QString::startsWith and mid can use it without building a
// QString.
const QLatin1StringView kMark(kInlineBorderMark.data(), static_cast<qsizetype>(kInlineBorderMark.size()));

// Indices into TRun::Sides; the drawing loop runs kTop to kLeft, so this order must match the
// array's.
enum { kTop, kRight, kBottom, kLeft };

}  // namespace

QString TInlineBorders::Tip(const QString& title) {
  if (!title.startsWith(kMark)) return title;
  const qsizetype bar = title.indexOf(u'|');
  return bar < 0 ? QString() : title.mid(bar + 1);
}

std::array<TInlineBorders::TSide, 4> TInlineBorders::SidesOf(const QString& mark) {
  std::array<TSide, 4> sides;
  // Only the text before the first '|' holds sides: up to four ';'-separated "width/style/colour"
  // fields, e.g. "2/dashed/#f00" gives width 2, a dash line and red.
  const QStringList parts = mark.mid(kMark.size()).section(u'|', 0, 0).split(u';');
  for (qsizetype n = 0; n < std::min<qsizetype>(parts.size(), 4); ++n) {
    const QStringList fields = parts[n].split(u'/');
    // A malformed side keeps its defaults: width 0, so it is never drawn.
    if (fields.size() != 3) continue;
    TSide& side = sides[static_cast<std::size_t>(n)];
    side.Width = std::clamp(fields[0].toDouble(), 0.0, 100.0);
    const QString& style = fields[1];
    side.Style = style == u"dashed" ? Qt::DashLine : style == u"dotted" ? Qt::DotLine : Qt::SolidLine;
    side.Double = style == u"double";
    // A side with an empty style is not drawn, whatever width it gives.
    if (style.isEmpty()) side.Width = 0;
    side.Colour = QColor::fromString(fields[2]);
  }
  return sides;
}

void TInlineBorders::Find(const QTextDocument& document, bool marked) {
  FRuns.clear();
  if (!marked) return;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // The previous fragment's mark in this block; cleared by any unmarked fragment and per block,
    // so a run never spans two blocks.
    QString last;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const QString mark = format.toolTip();
      if (!mark.startsWith(kMark)) {
        last.clear();
        continue;
      }
      // A run split by formatting inside it (a bold word in the frame) is one run.
      if (mark == last && !FRuns.empty() && FRuns.back().End == fragment.position()) {
        FRuns.back().End = fragment.position() + fragment.length();
        continue;
      }
      last = mark;
      FRuns.push_back({fragment.position(), fragment.position() + fragment.length(), SidesOf(mark),
                       format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color()});
    }
  }
}

void TInlineBorders::Draw(QPainter& painter, const QTextDocument& document, const QRectF& clip, double zoom) const {
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  for (const TRun& run : FRuns) {
    const QTextBlock block = document.findBlock(run.Start);
    if (!block.isValid() || !block.layout()) continue;
    const QRectF blockRect = layout->blockBoundingRect(block);
    // Runs whose block lies outside the clip are passed over without touching their lines.
    if (!blockRect.intersects(clip)) continue;
    const QTextLayout& lines = *block.layout();
    const int from = run.Start - block.position();
    const int to = run.End - block.position();
    for (int i = 0; i < lines.lineCount(); ++i) {
      const QTextLine line = lines.lineAt(i);
      const int start = std::max(from, line.textStart());
      const int end = std::min(to, line.textStart() + line.textLength());
      if (start >= end) continue;
      // The piece of the run on this line, as tall as the engine paints its background.
      const qreal left = blockRect.left() + line.cursorToX(start);
      const qreal right = blockRect.left() + line.cursorToX(end);
      const QRectF box(QPointF(left, blockRect.top() + line.y()),
                       QPointF(right, blockRect.top() + line.y() + line.ascent() + line.descent()));
      // A frame broken over lines is open where it breaks.
      const bool first = start == from;
      const bool last = end == to;
      for (int n = kTop; n <= kLeft; ++n) {
        const TSide& side = run.Sides[static_cast<std::size_t>(n)];
        if (side.Width <= 0 || (n == kLeft && !first) || (n == kRight && !last)) continue;
        // At least one device pixel, so thin borders stay visible when zoomed out.
        const qreal width = std::max(1.0, side.Width * zoom);
        const QColor colour = side.Colour.isValid() ? side.Colour : run.Text;
        // The side's strip, inside the box as the background is.
        QRectF strip = box;
        if (n == kTop) strip.setBottom(box.top() + width);
        if (n == kBottom) strip.setTop(box.bottom() - width);
        if (n == kLeft) strip.setRight(box.left() + width);
        if (n == kRight) strip.setLeft(box.right() - width);
        if (side.Style == Qt::SolidLine && !side.Double) {
          painter.fillRect(strip, colour);
          continue;
        }
        // Double needs room for a gap: width 6 gives two 2-pixel strips, one at each edge of the
        // strip, with 2 pixels between. Narrower doubles fall through to one solid line.
        if (side.Double && width >= 3) {
          const qreal third = width / 3;
          QRectF inner = strip;
          if (n == kTop || n == kBottom) {
            strip.setHeight(third);
            inner.setTop(inner.bottom() - third);
          } else {
            strip.setWidth(third);
            inner.setLeft(inner.right() - third);
          }
          painter.fillRect(strip, colour);
          painter.fillRect(inner, colour);
          continue;
        }
        // A flat cap keeps dashes within the strip's ends; the line runs along the strip's centre,
        // so its pen width fills the strip.
        QPen pen(colour, width, side.Double ? Qt::SolidLine : side.Style, Qt::FlatCap);
        painter.setPen(pen);
        const QPointF centre = strip.center();
        if (n == kTop || n == kBottom) painter.drawLine(QPointF(strip.left(), centre.y()), QPointF(strip.right(), centre.y()));
        else painter.drawLine(QPointF(centre.x(), strip.top()), QPointF(centre.x(), strip.bottom()));
      }
    }
  }
}

}  // namespace kv
