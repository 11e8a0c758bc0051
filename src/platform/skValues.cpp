/*
 * Turns description values into Qt objects: packed colours into QColor, font text into a QFont and
 * a text colour, and cursor text into a QCursor. The program's magnifier cursors are drawn here.
 */
#include "skValues.h"

#include <algorithm>
#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <utility>

#include "KeyLooks.h"
#include "platform/TextCodec.h"
#include "util/Cp1251.h"
#include "util/skUtils.h"

namespace kv {
namespace {

// The program's own cursors: a magnifier (plain, plus, minus) and an open or closed hand.
QCursor ProgramCursor(int number) {
  // 143 and 144 are the hands. Any other number draws the magnifier: 141 adds a plus, 142 a minus,
  // and other numbers leave the plain lens.
  if (number == 143) return QCursor(Qt::OpenHandCursor);
  if (number == 144) return QCursor(Qt::ClosedHandCursor);
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The wide white stroke under the thin black one leaves a light outline around the dark shape.
  painter.setPen(QPen(Qt::white, 5));
  painter.drawEllipse(QRectF(3, 3, 18, 18));
  painter.drawLine(QPointF(19, 19), QPointF(29, 29));
  painter.setPen(QPen(Qt::black, 2.5));
  painter.drawEllipse(QRectF(3, 3, 18, 18));
  painter.drawLine(QPointF(19, 19), QPointF(29, 29));
  painter.setPen(QPen(Qt::black, 2));
  if (number == 141 || number == 142) painter.drawLine(QPointF(8, 12), QPointF(16, 12));
  if (number == 141) painter.drawLine(QPointF(12, 8), QPointF(12, 16));
  painter.end();
  // The hotspot 12,12 is the centre of the lens circle, which is drawn from 3 to 21.
  return QCursor(picture, 12, 12);
}

}  // namespace

// The low byte is red, then green, then blue: 0x0000FF gives pure red.
QColor ToQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void ApplyFont(QFont& font, QColor& color, const std::string& text) {
  const auto [name, size, colour, written] = SplitFontText(text);
  const std::string style = LowerCase(written);
  if (!name.empty()) font.setFamily(ToQString(name));
  // Beyond a few hundred points a glyph is larger than any screen and costs memory to draw.
  if (!size.empty()) font.setPointSize(std::clamp(StrToInt(size), 1, 500));
  // Style letters are matched in lower case anywhere in the part. "BI" gives bold italic, and a
  // part with none of i, b or u clears all three.
  if (!style.empty()) {
    font.setItalic(style.find('i') != std::string::npos);
    font.setBold(style.find('b') != std::string::npos);
    font.setUnderline(style.find('u') != std::string::npos);
  }
  if (!colour.empty()) color = ToQColor(ParseColor(colour));
}

void ApplyFont(QWidget* widget, const std::string& text) {
  QFont font = widget->font();
  // A default QColor is invalid, so the text colour changes only when the font text has a colour
  // part.
  QColor color;
  ApplyFont(font, color, text);
  SetKeyFont(widget, font);
  if (color.isValid()) SetKeyColor(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
}

QCursor CursorOf(const std::string& text) {
  const int number = CursorNumberOf(text);
  // 140 to 144 are drawn cursors. The other numbers map to Qt's shapes, and any number not listed
  // falls back to the arrow.
  if (number >= 140 && number <= 144) return ProgramCursor(number);
  switch (number) {
    case -3: return QCursor(Qt::CrossCursor);
    case -4: return QCursor(Qt::IBeamCursor);
    case -6: return QCursor(Qt::SizeBDiagCursor);
    case -7: return QCursor(Qt::SizeVerCursor);
    case -8: return QCursor(Qt::SizeFDiagCursor);
    case -9: return QCursor(Qt::SizeHorCursor);
    case -10: return QCursor(Qt::UpArrowCursor);
    case -11: return QCursor(Qt::WaitCursor);
    case -12:
    case -16: return QCursor(Qt::DragMoveCursor);
    case -13:
    case -18: return QCursor(Qt::ForbiddenCursor);
    case -14: return QCursor(Qt::SplitHCursor);
    case -15: return QCursor(Qt::SplitVCursor);
    case -17:
    case -19: return QCursor(Qt::BusyCursor);
    case -20: return QCursor(Qt::WhatsThisCursor);
    case -21: return QCursor(Qt::PointingHandCursor);
    case -22: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace kv
