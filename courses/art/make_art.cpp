// make_art FOLDER: draws the demo course's pictures into FOLDER. The course
// ships only pictures we draw ourselves, so they are made at build time from
// plain vector shapes; run it with QT_QPA_PLATFORM=offscreen on a machine
// without a display.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "GifWriter.h"

namespace {

// The course's palette: the player's default look uses the same greens.
const QColor kDeepGreen(0x1F, 0x6B, 0x52);
const QColor kLeafGreen(0x4C, 0xA6, 0x4C);
const QColor kFreshGreen(0x8B, 0xC3, 0x4A);
const QColor kSkyBlue(0x8F, 0xD3, 0xF0);
const QColor kWaterBlue(0x2E, 0x86, 0xC1);
const QColor kSunYellow(0xFF, 0xC8, 0x3D);
const QColor kWarmWhite(0xFB, 0xF8, 0xF1);
const QColor kInk(0x23, 0x3D, 0x33);

// Angles built from it are in radians for std::cos and std::sin, unlike QPainter::rotate, drawPie
// and drawArc, which take degrees.
constexpr double kPi = 3.14159265358979323846;
// The figures for the pages share one size, so that pages lay them out alike.
constexpr int kFigureWidth = 360;
constexpr int kFigureHeight = 260;

// The size is set in pixels, not points, so text has the same height on the image whatever
// resolution the offscreen platform reports.
QFont Font(int pixelSize, bool bold = false) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Every picture is drawn on premultiplied ARGB32, the format QPainter renders fastest on. Callers
// convert to a plain format before saving. Icons pass Qt::transparent so their corners stay
// see-through.
QImage Canvas(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

// Every picture calls this right after opening its painter. Without it, curves and text come out
// with jagged edges.
void Smooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

// --- Motifs shared by several pictures ---------------------------------------

void DrawSun(QPainter& painter, QPointF centre, double radius) {
  // All motif helpers wrap their work in save and restore, so pen, brush, transform and clip
  // changes never reach the caller's painter.
  painter.save();
  painter.setPen(QPen(kSunYellow, radius * 0.12, Qt::SolidLine, Qt::RoundCap));
  // Twelve rays 30° apart. For example, i = 3 gives π/2, which points straight down because y
  // grows downwards. Each ray spans 1.3 to 1.65 radii, so it never touches the disc.
  for (int i = 0; i < 12; ++i) {
    const double angle = i * kPi / 6;
    const QPointF direction(std::cos(angle), std::sin(angle));
    painter.drawLine(centre + direction * radius * 1.3, centre + direction * radius * 1.65);
  }
  // The glow runs from a pale centre to the sun's yellow at the rim. It is drawn after the rays,
  // but they do not overlap.
  QRadialGradient glow(centre, radius);
  glow.setColorAt(0, QColor(0xFF, 0xE8, 0x8A));
  glow.setColorAt(1, kSunYellow);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

// A leaf whose stalk sits at `base`, pointing along `angle` degrees (0 = up).
void DrawLeaf(QPainter& painter, QPointF base, double length, double angle, const QColor& colour) {
  painter.save();
  // Translate first, then rotate, so the turn happens about the stalk. Positive degrees turn
  // clockwise on screen because y points down, so 38 leans the leaf to the right.
  painter.translate(base);
  painter.rotate(angle);
  QPainterPath blade;
  blade.moveTo(0, 0);
  // The blade is two cubics that mirror each other across the y axis, running from the stalk up to
  // the tip at (0, −length) and back again.
  blade.cubicTo(length * 0.45, -length * 0.25, length * 0.4, -length * 0.8, 0, -length);
  blade.cubicTo(-length * 0.4, -length * 0.8, -length * 0.45, -length * 0.25, 0, 0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(blade);
  // A midrib in a lighter shade, and then three pairs of veins at 30%, 50% and 70% of the length.
  // Each vein reaches 18% of the length sideways and rises 12%.
  painter.setPen(QPen(colour.lighter(140), length * 0.04, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(0, -length * 0.05), QPointF(0, -length * 0.9));
  for (double t : {0.3, 0.5, 0.7}) {
    painter.drawLine(QPointF(0, -length * t), QPointF(length * 0.18, -length * (t + 0.12)));
    painter.drawLine(QPointF(0, -length * t), QPointF(-length * 0.18, -length * (t + 0.12)));
  }
  painter.restore();
}

// A globe: ocean, two stylised continents, a light rim.
void DrawGlobe(QPainter& painter, QPointF centre, double radius) {
  painter.save();
  QPainterPath ball;
  ball.addEllipse(centre, radius, radius);
  // The gradient's centre is shifted up and left by 0.35 radius, so the light spot sits top left.
  // A radius of 1.4 keeps the darkest blue just past the far rim.
  QRadialGradient ocean(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
  ocean.setColorAt(0, kSkyBlue);
  ocean.setColorAt(1, kWaterBlue.darker(115));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ocean);
  painter.drawPath(ball);
  // Continents are clipped to the ball, so the land near the edge is cut off cleanly instead of
  // spilling out of the circle.
  painter.setClipPath(ball);
  painter.setBrush(kLeafGreen);
  const double r = radius;
  QPainterPath land;
  // The land outline is given in multiples of the radius from the centre, so the same shape scales
  // with any globe size.
  land.moveTo(centre + QPointF(-0.7 * r, -0.5 * r));
  land.cubicTo(centre + QPointF(-0.2 * r, -0.9 * r), centre + QPointF(0.2 * r, -0.6 * r),
               centre + QPointF(0.05 * r, -0.2 * r));
  land.cubicTo(centre + QPointF(-0.1 * r, 0.2 * r), centre + QPointF(-0.5 * r, 0.1 * r),
               centre + QPointF(-0.4 * r, 0.5 * r));
  land.cubicTo(centre + QPointF(-0.8 * r, 0.4 * r), centre + QPointF(-0.95 * r, -0.2 * r),
               centre + QPointF(-0.7 * r, -0.5 * r));
  painter.drawPath(land);
  QPainterPath island;
  island.addEllipse(centre + QPointF(0.45 * r, 0.35 * r), 0.35 * r, 0.22 * r);
  painter.drawPath(island);
  // Clipping is switched off before the rim, because half of a stroke lies outside the ball and
  // would otherwise be cut away.
  painter.setClipping(false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 255, 255, 150), r * 0.05));
  painter.drawEllipse(centre, r, r);
  painter.restore();
}

// Rolling hills across the bottom of a picture.
void DrawHills(QPainter& painter, const QRectF& area) {
  painter.save();
  painter.setPen(Qt::NoPen);
  QPainterPath back;
  // The back hill starts at the bottom left, rises to 45% of the height and curves across to 25%
  // at the right. The front hill is drawn after it in the darker green and covers its lower part.
  back.moveTo(area.left(), area.bottom());
  back.lineTo(area.left(), area.top() + area.height() * 0.45);
  back.cubicTo(area.left() + area.width() * 0.3, area.top(), area.left() + area.width() * 0.55,
               area.top() + area.height() * 0.7, area.right(), area.top() + area.height() * 0.25);
  back.lineTo(area.right(), area.bottom());
  painter.setBrush(kFreshGreen);
  painter.drawPath(back);
  QPainterPath front;
  front.moveTo(area.left(), area.bottom());
  front.lineTo(area.left(), area.top() + area.height() * 0.8);
  front.cubicTo(area.left() + area.width() * 0.35, area.top() + area.height() * 0.4,
                area.left() + area.width() * 0.7, area.top() + area.height() * 0.95, area.right(),
                area.top() + area.height() * 0.6);
  front.lineTo(area.right(), area.bottom());
  painter.setBrush(kLeafGreen);
  painter.drawPath(front);
  painter.restore();
}

// A cloud is three overlapping ellipses plus a rounded bar that gives it a flat base along the
// centre line. Every offset is a multiple of `size`.
void DrawCloud(QPainter& painter, QPointF centre, double size, const QColor& colour) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre + QPointF(-size * 0.5, 0), size * 0.45, size * 0.32);
  painter.drawEllipse(centre + QPointF(size * 0.05, -size * 0.18), size * 0.5, size * 0.42);
  painter.drawEllipse(centre + QPointF(size * 0.55, 0.02 * size), size * 0.4, size * 0.3);
  painter.drawRoundedRect(QRectF(centre.x() - size * 0.8, centre.y(), size * 1.65, size * 0.3), size * 0.15,
                          size * 0.15);
  painter.restore();
}

// An arrow from `from` to `to` with a filled head.
void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
  painter.save();
  painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
  // Example: from (0,0) to (30,40) gives length 50 and unit (0.6, 0.8). The shaft stops 8 pixels
  // short, at (25.2, 33.6), so its round cap stays inside the head.
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  const QPointF unit = along / length;
  const QPointF normal(-unit.y(), unit.x());
  painter.drawLine(from, to - unit * 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // The head is 11 pixels long and 12 wide: its base lies 11 back along the shaft, 6 to either
  // side along the normal.
  painter.drawPolygon(QPolygonF({to, to - unit * 11 + normal * 6, to - unit * 11 - normal * 6}));
  painter.restore();
}

// A small caption on a light rounded plate, so that it reads on any background.
void DrawTag(QPainter& painter, QPointF topLeft, const QString& text) {
  painter.save();
  painter.setFont(Font(11, true));
  // Only the size of the padded text box is used, 6 pixels wider and 3 taller on every side; the
  // plate itself is placed with its corner at `topLeft`.
  const QRectF box = QFontMetricsF(painter.font()).boundingRect(text).adjusted(-6, -3, 6, 3);
  const QRectF plate(topLeft, box.size());
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRoundedRect(plate, 6, 6);
  painter.setPen(kInk);
  // The text is centred in the plate drawn just before it. The painter's state is restored
  // afterwards, so the bold font stays inside this helper.
  painter.drawText(plate, Qt::AlignCenter, text);
  painter.restore();
}

// The title strip along the bottom of a figure.
void DrawFigureCaption(QPainter& painter, const QRectF& picture, const QString& text) {
  painter.save();
  // The strip is 30 pixels high. On a 360 × 260 figure it covers y 230 to 260, which is why
  // several pictures end their ground at 230.
  const QRectF strip(picture.left(), picture.bottom() - 30, picture.width(), 30);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kDeepGreen);
  painter.drawRect(strip);
  painter.setPen(Qt::white);
  painter.setFont(Font(14, true));
  painter.drawText(strip, Qt::AlignCenter, text);
  painter.restore();
}

// Labels a point of a figure: a thin line from the point to its caption.
void DrawCallout(QPainter& painter, QPointF point, QPointF label, const QString& text, const QColor& ink = kInk) {
  painter.save();
  painter.setPen(QPen(ink, 1.2));
  // The leader line is drawn first. The dot at the point shares its ink and is filled, because the
  // brush is set to the same colour.
  painter.drawLine(point, label);
  painter.setBrush(ink);
  painter.drawEllipse(point, 2.2, 2.2);
  painter.setFont(Font(10, true));
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(text);
  // A label left of its point is right-aligned so that it ends 4 pixels before the line's end.
  // Otherwise it begins 4 pixels after it.
  const bool leftSide = label.x() < point.x();
  // Half the ascent is added to the baseline so that the text is centred vertically on the line's
  // end rather than sitting above it.
  const QPointF baseline(leftSide ? label.x() - width - 4 : label.x() + 4, label.y() + metrics.ascent() / 2 - 1);
  painter.drawText(baseline, text);
  painter.restore();
}

// --- The pictures -------------------------------------------------------------

// Shown while the course starts: the title over a sunny landscape with a globe
// and leaves; the bottom band stays plain for the player's progress bar.
QImage Splash() {
  const int width = 480;
  const int height = 300;
  // The splash is 480 × 300. The sky fills the top 250 pixels, and the green band below is left
  // for the loading text and the player's bar.
  QImage image = Canvas(width, height, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The sky fades from pale blue at the top to the page's warm white by y 240, just above the
  // band.
  QLinearGradient sky(0, 0, 0, 240);
  sky.setColorAt(0, QColor(0xD9, 0xF1, 0xFA));
  sky.setColorAt(1, kWarmWhite);
  painter.fillRect(QRectF(0, 0, width, 250), sky);
  DrawSun(painter, QPointF(410, 62), 26);
  DrawCloud(painter, QPointF(300, 52), 46, Qt::white);
  // Hills are drawn before the globe and the leaves, so those stand in front of the landscape.
  DrawHills(painter, QRectF(0, 170, width, 80));
  DrawGlobe(painter, QPointF(86, 146), 54);
  // Both leaves grow from the same point at 38° and 78°, so they fan out from one stalk at the
  // globe's lower right.
  DrawLeaf(painter, QPointF(120, 190), 56, 38, kDeepGreen);
  DrawLeaf(painter, QPointF(120, 190), 44, 78, kFreshGreen.darker(110));

  painter.setPen(kDeepGreen);
  painter.setFont(Font(29, true));
  // The title box starts at x 164, clear of the globe, whose right edge is at 86 + 54 = 140.
  painter.drawText(QRectF(164, 96, 310, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Природоведение"));
  painter.setPen(kInk);
  painter.setFont(Font(16));
  painter.drawText(QRectF(166, 136, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("Учебник для 5 класса"));

  // The start screen lays its progress bar over this band (left 40, top 278, 400 × 8).
  painter.fillRect(QRectF(0, 250, width, 50), kDeepGreen);
  painter.setPen(QColor(0xE6, 0xF4, 0xEC));
  painter.setFont(Font(12));
  painter.drawText(QRectF(40, 254, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Загрузка…"));
  // The border rectangle is inset by 1 pixel so that the whole 2-pixel pen lies inside the 480 ×
  // 300 image.
  painter.setPen(QPen(kDeepGreen, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(1, 1, width - 2, height - 2));
  return image;
}

// The wide banner for the top of the start screen: landscape, sun, globe, the title.
QImage Banner() {
  const int width = 900;
  const int height = 110;
  QImage image = Canvas(width, height, kDeepGreen);
  QPainter painter(&image);
  Smooth(painter);
  // A horizontal gradient across the full 900 pixels, from the deep green to a lighter green at
  // the right end.
  QLinearGradient band(0, 0, width, 0);
  band.setColorAt(0, kDeepGreen);
  band.setColorAt(1, QColor(0x2F, 0x8F, 0x6E));
  painter.fillRect(image.rect(), band);
  // The hills are painted at 30% opacity as a faint texture on the band. Opacity is then set back
  // to 1 so that the sun, globe and text are solid.
  painter.setOpacity(0.3);
  DrawHills(painter, QRectF(0, 62, width, 48));
  painter.setOpacity(1);
  DrawSun(painter, QPointF(840, 34), 16);
  DrawGlobe(painter, QPointF(58, 55), 34);
  DrawLeaf(painter, QPointF(80, 84), 34, 40, kFreshGreen);
  painter.setPen(Qt::white);
  painter.setFont(Font(30, true));
  painter.drawText(QRectF(112, 18, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Природоведение"));
  painter.setPen(QColor(0xD8, 0xF0, 0xE3));
  painter.setFont(Font(15));
  painter.drawText(QRectF(114, 60, 600, 28), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("5 класс · живая и неживая природа, Земля и Вселенная"));
  return image;
}

// A plant cell: wall, membrane, cytoplasm, vacuole, nucleus and chloroplasts, with callouts.
QImage PlantCell() {
  // `picture` is used only to place the caption strip. The drawing itself uses fixed coordinates
  // within the 360 × 260 figure.
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The cell wall is a rounded rectangle with a 7-pixel dark green pen. The dashed outline 8
  // pixels inside it stands for the membrane.
  const QRectF wall(112, 22, 140, 190);
  painter.setPen(QPen(kLeafGreen.darker(130), 7));
  painter.setBrush(QColor(0xE4, 0xF3, 0xD4));
  painter.drawRoundedRect(wall, 24, 24);
  painter.setPen(QPen(kFreshGreen.darker(120), 1.5, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(wall.adjusted(8, 8, -8, -8), 18, 18);
  painter.setPen(QPen(kWaterBlue, 1.5));
  painter.setBrush(QColor(0xCF, 0xEB, 0xF7));
  // The vacuole is a pale blue rounded shape in the middle. Its 30-pixel corner radius nearly
  // rounds its 70-pixel width into a capsule.
  painter.drawRoundedRect(QRectF(160, 74, 70, 104), 30, 30);
  painter.setPen(QPen(QColor(0x7A, 0x4E, 0x9C), 1.5));
  painter.setBrush(QColor(0xC9, 0xB3, 0xE0));
  // The nucleus, with a darker nucleolus offset 3 pixels right and 2 up inside it.
  painter.drawEllipse(QPointF(150, 60), 19, 19);
  painter.setBrush(QColor(0x7A, 0x4E, 0x9C));
  painter.drawEllipse(QPointF(153, 58), 6, 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLeafGreen);
  // Six chloroplasts, each an ellipse with radii 9 and 5.5. The first one is the point the
  // chloroplast callout below aims at.
  for (const QPointF centre : {QPointF(138, 110), QPointF(140, 160), QPointF(214, 48), QPointF(212, 192),
                               QPointF(160, 192), QPointF(140, 135)}) {
    painter.drawEllipse(centre, 9, 5.5);
  }
  // The first three labels sit left of their points at x 100, so their text ends at 96. The last
  // two sit right of the cell at 266.
  DrawCallout(painter, QPointF(113, 180), QPointF(100, 190), QString::fromUtf8("Оболочка"));
  DrawCallout(painter, QPointF(146, 60), QPointF(100, 40), QString::fromUtf8("Ядро"));
  DrawCallout(painter, QPointF(138, 110), QPointF(100, 110), QString::fromUtf8("Хлоропласт"));
  DrawCallout(painter, QPointF(200, 110), QPointF(266, 96), QString::fromUtf8("Вакуоль"));
  DrawCallout(painter, QPointF(236, 150), QPointF(266, 160), QString::fromUtf8("Цитоплазма"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Строение растительной клетки"));
  return image;
}

// The water cycle: sea, sun, mountain, cloud and rain, the four stages named beside the arrows.
QImage WaterCycle() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The sky fades to white by y 200 and is filled down to 230, where the caption strip begins.
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(0xD4, 0xEE, 0xFA));
  sky.setColorAt(1, kWarmWhite);
  painter.fillRect(QRectF(0, 0, kFigureWidth, 230), sky);
  DrawSun(painter, QPointF(40, 38), 17);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x8D, 0x7B, 0x68));
  // The mountain rises from the sea's far end to two peaks and runs off the right edge. Its base
  // is at 230, under the caption.
  painter.drawPolygon(QPolygonF({QPointF(196, 230), QPointF(270, 128), QPointF(296, 156), QPointF(328, 112),
                                 QPointF(360, 146), QPointF(360, 230)}));
  painter.setBrush(Qt::white);
  // A white triangle just under the higher peak, at (328, 112), forms its snow cap.
  painter.drawPolygon(QPolygonF({QPointF(328, 112), QPointF(316, 128), QPointF(338, 122)}));
  QLinearGradient sea(0, 185, 0, 230);
  sea.setColorAt(0, kWaterBlue.lighter(120));
  sea.setColorAt(1, kWaterBlue.darker(120));
  painter.setBrush(sea);
  // The sea is drawn after the mountain, so its right end at x 236 covers the mountain's foot.
  painter.drawRect(QRectF(0, 186, 236, 44));
  DrawCloud(painter, QPointF(278, 46), 48, QColor(0x9A, 0xAE, 0xBE));
  painter.setPen(QPen(kWaterBlue, 2.5, Qt::SolidLine, Qt::RoundCap));
  // Rain is five columns 12 pixels apart, starting at x 256 under the cloud. Each column has two
  // dashes slanting down to the left.
  for (int i = 0; i < 5; ++i) {
    const double x = 256 + i * 12;
    painter.drawLine(QPointF(x, 74), QPointF(x - 5, 90));
    painter.drawLine(QPointF(x - 3, 98), QPointF(x - 8, 114));
  }
  const QColor warm(0xE0, 0x8A, 0x1E);
  // Three evaporation arrows rise from the sea at y 180 to y 92, each leaning 40 pixels to the
  // right.
  for (const double x : {70.0, 100.0, 130.0}) DrawArrow(painter, QPointF(x, 180), QPointF(x + 40, 92), warm);
  // The dark arrow carries the condensing vapour towards the cloud. The blue one at the foot
  // points left, from the mountain back to the sea.
  DrawArrow(painter, QPointF(176, 70), QPointF(220, 52), kInk);
  DrawArrow(painter, QPointF(282, 206), QPointF(226, 206), kWaterBlue.darker(150));
  // The tags come after all the shapes so that their light plates sit on top and stay readable.
  DrawTag(painter, QPointF(8, 120), QString::fromUtf8("Испарение"));
  DrawTag(painter, QPointF(128, 18), QString::fromUtf8("Конденсация"));
  DrawTag(painter, QPointF(190, 96), QString::fromUtf8("Осадки"));
  DrawTag(painter, QPointF(290, 196), QString::fromUtf8("Сток"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Круговорот воды в природе"));
  return image;
}

// The solar system: the Sun at the left edge and the eight planets on their orbits.
QImage SolarSystem() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  // The solar system is drawn on a dark night ground instead of the warm white the other figures
  // use.
  QImage image = Canvas(kFigureWidth, kFigureHeight, QColor(0x14, 0x24, 0x3A));
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 170));
  // Sixty stars scattered by fmod, the same on every run. Example: i = 5 gives x = 486.5 mod 360 =
  // 126.5 and y = (268.5 + 17.5) mod 220 = 66. The y range stops 40 above the bottom, clear of the
  // caption.
  for (int i = 0; i < 60; ++i) {
    const double x = std::fmod(i * 97.3, kFigureWidth);
    const double y = std::fmod(i * 53.7 + i * i * 0.7, kFigureHeight - 40);
    painter.drawEllipse(QPointF(x, y), 0.9, 0.9);
  }
  // The Sun's centre is 30 pixels left of the image, so only its right part shows. Every orbit is
  // a circle about this centre.
  const QPointF sun(-30, 112);
  DrawSun(painter, sun, 62);
  struct TPlanet {
    const char* Name;
    double Orbit;  // from the Sun's centre
    double Radius;
    QColor Colour;
  };
  // Orbits run from 112 to 334. With the Sun at x −30, the outermost planets land near the right
  // edge, which is why the labels are clamped there.
  const TPlanet planets[] = {
      {"Меркурий", 112, 3, QColor(0xB5, 0xA8, 0x9A)}, {"Венера", 140, 5, QColor(0xE8, 0xC5, 0x7A)},
      {"Земля", 166, 5.5, kWaterBlue},                {"Марс", 190, 4, QColor(0xD0, 0x5B, 0x3A)},
      {"Юпитер", 226, 11, QColor(0xD9, 0xA5, 0x6F)},  {"Сатурн", 266, 9, QColor(0xE6, 0xCF, 0x8E)},
      {"Уран", 302, 6.5, QColor(0x9E, 0xDC, 0xE4)},   {"Нептун", 334, 6.5, QColor(0x4F, 0x7C, 0xD6)},
  };
  painter.setFont(Font(9, true));
  // The metrics are taken once for the 9-pixel bold font and used to measure each name, to centre
  // it and keep it inside the edge.
  const QFontMetricsF metrics(painter.font());
  for (std::size_t i = 0; i < std::size(planets); ++i) {
    const TPlanet& planet = planets[i];
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(Qt::NoBrush);
    // Each orbit is a full circle about the off-image Sun, so only an arc of it shows. It is drawn
    // before the planet so the planet sits on top.
    painter.drawEllipse(sun, planet.Orbit, planet.Orbit);
    // Neighbours sit above and below the Sun's line by turns, so that their names do not collide.
    const double angle = (i % 2 == 0 ? -1 : 1) * (0.2 + 0.06 * static_cast<double>(i % 3));
    const QPointF centre = sun + QPointF(std::cos(angle), std::sin(angle)) * planet.Orbit;
    painter.setPen(Qt::NoPen);
    painter.setBrush(planet.Colour);
    painter.drawEllipse(centre, planet.Radius, planet.Radius);
    // Saturn is found by comparing its UTF-8 name with an identical literal. The ring is an
    // ellipse 1.9 radii wide and 0.6 radii tall.
    if (std::string_view(planet.Name) == "Сатурн") {
      painter.setPen(QPen(planet.Colour.lighter(115), 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, planet.Radius * 1.9, planet.Radius * 0.6);
    }
    painter.setPen(QColor(0xE8, 0xEE, 0xF5));
    const QString name = QString::fromUtf8(planet.Name);
    // A name is centred over its planet unless that would push its right end past 4 pixels from
    // the edge. In that case it is shifted left just enough.
    const double left = std::min(centre.x() - metrics.horizontalAdvance(name) / 2,
                                 kFigureWidth - 4 - metrics.horizontalAdvance(name));
    // Names go above the planets on the even, upward-angled ones and below them on the odd ones,
    // matching the side each planet was pushed to.
    const double baseline = i % 2 == 0 ? centre.y() - planet.Radius - 5 : centre.y() + planet.Radius + 13;
    painter.drawText(QPointF(left, baseline), name);
  }
  DrawFigureCaption(painter, picture, QString::fromUtf8("Солнечная система"));
  return image;
}

// Laboratory tools: a magnifier, a thermometer, a measuring cylinder and a microscope on a bench.
QImage LabTools() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The bench.
  painter.setPen(Qt::NoPen);
  // The bench fills y 196 to 230 across the width. A 5-pixel darker band along its top edge
  // follows.
  painter.setBrush(QColor(0xD9, 0xB8, 0x8C));
  painter.drawRect(QRectF(0, 196, kFigureWidth, 34));
  painter.setBrush(QColor(0xC4, 0x9E, 0x6C));
  painter.drawRect(QRectF(0, 196, kFigureWidth, 5));

  // Magnifier: a rim, a bluish lens with a glint, a handle.
  const QPointF lens(52, 118);
  // The handle is drawn first so that the lens rim, drawn next, covers its inner end.
  painter.setPen(QPen(QColor(0x6B, 0x4A, 0x2E), 10, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(lens + QPointF(24, 24), lens + QPointF(50, 70));
  painter.setPen(QPen(kInk, 5));
  // The lens fill has alpha 220, so the handle stroke behind it still shows faintly.
  painter.setBrush(QColor(0xCF, 0xEB, 0xF7, 220));
  painter.drawEllipse(lens, 30, 30);
  painter.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap));
  // QPainter arc angles are in sixteenths of a degree. This glint starts at 100° and spans 60°,
  // over the lens's upper left.
  painter.drawArc(QRectF(lens.x() - 20, lens.y() - 20, 40, 40), 100 * 16, 60 * 16);

  // Thermometer: a glass tube with a scale and a red column.
  const QRectF tube(122, 40, 18, 140);
  painter.setPen(QPen(kInk.lighter(160), 2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(tube, 9, 9);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xD9, 0x3F, 0x36));
  // The bulb and the red column are drawn over the white tube. The column runs from 96 down into
  // the bulb at 184.
  painter.drawEllipse(QPointF(131, 184), 13, 13);
  painter.drawRoundedRect(QRectF(127, 96, 8, 88), 4, 4);
  painter.setPen(QPen(kInk, 1));
  // Eleven ticks, 12 pixels apart, from y 54 to 174. Every fifth one, at i = 0, 5 and 10, is
  // longer, reaching x 154.
  for (int i = 0; i <= 10; ++i) {
    const double y = 54 + i * 12;
    painter.drawLine(QPointF(144, y), QPointF(i % 5 == 0 ? 154 : 149, y));
  }
  painter.setFont(Font(9, true));
  // The labels sit on baselines 4 pixels below the long ticks at 54, 114 and 174, so they read as
  // 40, 20 and 0.
  painter.drawText(QPointF(157, 58), "40");
  painter.drawText(QPointF(157, 118), "20");
  painter.drawText(QPointF(157, 178), "0");

  // Measuring cylinder with water and graduations.
  const QRectF glass(196, 70, 40, 124);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x7F, 0xC4, 0xE8));
  // The water fills the cylinder from y 128 down to its bottom at 194, inset 2 pixels from each
  // wall.
  painter.drawRect(QRectF(glass.left() + 2, 128, glass.width() - 4, glass.bottom() - 128));
  painter.setPen(QPen(kInk.lighter(150), 2));
  painter.setBrush(Qt::NoBrush);
  // The cylinder is two walls and a base wider than the glass by 8 pixels on each side. It has no
  // top rim, only a short spout at the upper left.
  painter.drawLine(glass.topLeft(), glass.bottomLeft());
  painter.drawLine(glass.topRight(), glass.bottomRight());
  painter.drawLine(glass.bottomLeft() + QPointF(-8, 0), glass.bottomRight() + QPointF(8, 0));
  painter.drawLine(glass.topLeft(), glass.topLeft() + QPointF(-6, -6));
  painter.setPen(QPen(kInk, 1));
  // Nine graduations from y 84 to 180. Every other one, from the first, is longer at 16 pixels
  // against 10.
  for (int i = 0; i < 9; ++i) {
    const double y = 84 + i * 12;
    painter.drawLine(QPointF(glass.left() + 2, y), QPointF(glass.left() + (i % 2 == 0 ? 16 : 10), y));
  }
  painter.setPen(QPen(kWaterBlue.darker(130), 1.5));
  // The water's surface line is drawn at the same y 128 where the fill begins.
  painter.drawLine(QPointF(glass.left() + 2, 128), QPointF(glass.right() - 2, 128));

  // Microscope: base, a curved arm holding the stage and the tube, eyepiece on top, objective below.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  // The microscope's base, followed by a curved arm whose path closes back on itself to make a
  // solid band.
  painter.drawRoundedRect(QRectF(258, 182, 84, 14), 6, 6);
  painter.setBrush(kDeepGreen);
  QPainterPath arm;
  arm.moveTo(326, 184);
  arm.cubicTo(346, 150, 342, 92, 314, 66);
  arm.lineTo(302, 78);
  arm.cubicTo(324, 100, 326, 148, 308, 184);
  arm.closeSubpath();
  painter.drawPath(arm);
  painter.setBrush(kInk);
  painter.drawRoundedRect(QRectF(258, 140, 66, 8), 2, 2);
  painter.setBrush(kSunYellow);
  // A small yellow disc under the stage, drawn after the stage bar.
  painter.drawEllipse(QPointF(284, 166), 7, 7);
  painter.save();
  // The tube group is rotated −14° about (292, 96), tilting it anticlockwise. All of its parts are
  // given relative to that point, and the state is restored at the end.
  painter.translate(292, 96);
  painter.rotate(-14);
  painter.setBrush(kDeepGreen.darker(120));
  painter.drawRect(QRectF(6, -8, 16, 14));  // the clamp that joins the tube to the arm
  painter.setBrush(QColor(0x4A, 0x5E, 0x57));
  painter.drawRoundedRect(QRectF(-9, -46, 18, 76), 4, 4);
  painter.setBrush(kInk);
  painter.drawRoundedRect(QRectF(-12, -58, 24, 14), 3, 3);
  painter.drawRect(QRectF(-6, 30, 12, 10));
  painter.restore();

  // The tags are placed above each tool, and last, so that no shape covers them.
  DrawTag(painter, QPointF(18, 40), QString::fromUtf8("Лупа"));
  DrawTag(painter, QPointF(96, 14), QString::fromUtf8("Термометр"));
  DrawTag(painter, QPointF(180, 40), QString::fromUtf8("Мензурка"));
  DrawTag(painter, QPointF(236, 8), QString::fromUtf8("Микроскоп"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Приборы для изучения природы"));
  return image;
}

// Particles of a substance in a box: packed in rows (solid), close but loose (liquid), far apart (gas).
void DrawParticles(QPainter& painter, const QRectF& box, int state) {
  painter.save();
  painter.setPen(QPen(kInk.lighter(170), 1.2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(box, 6, 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWaterBlue);
  // The particles have radius 4.2, so rows spaced 10.5 apart leave 2.1 pixels between neighbours
  // in the solid.
  const double r = 4.2;
  if (state == 0) {
    // The solid is 4 rows of 7, 28 particles, laid from the bottom up in rows 10 pixels apart.
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 7; ++col)
        painter.drawEllipse(QPointF(box.left() + 12 + col * 10.5, box.bottom() - 9 - row * 10), r, r);
  } else if (state == 1) {
    // The liquid is 3 rows of 7 shifted by a fixed 14-value table. x uses entry n % 14 × 0.6 and y
    // uses (n + 5) % 14 × 0.7. Example: n = 0 moves x by 0 and y by 1 × 0.7.
    const double jitter[] = {0, 3, -2, 2, -3, 1, -1, 3, -2, 0, 2, -3, 1, -1};
    int n = 0;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 7; ++col, ++n)
        painter.drawEllipse(QPointF(box.left() + 12 + col * 10.5 + jitter[n % 14] * 0.6,
                                    box.bottom() - 9 - row * 10.5 + jitter[(n + 5) % 14] * 0.7),
                            r, r);
  } else {
    // The gas is eight fixed points measured from the box's top-left corner, spread over the whole
    // box.
    const QPointF spots[] = {{14, 12}, {46, 9}, {70, 20}, {28, 30}, {58, 38}, {12, 44}, {80, 46}, {40, 52}};
    for (const QPointF& spot : spots) painter.drawEllipse(box.topLeft() + spot, r, r);
  }
  painter.restore();
}

// Water in three states: an ice cube, a glass of water, steam over a pot; the particles of each below.
QImage WaterStates() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // A default font for the picture. The name and temperature lines below set their own fonts.
  painter.setFont(Font(11, true));

  // Ice cube.
  painter.setPen(QPen(QColor(0x7F, 0xB8, 0xD6), 2));
  painter.setBrush(QColor(0xDD, 0xF1, 0xFA));
  // The ice cube is a pale rounded square with two white strokes for glints on its upper left.
  painter.drawRoundedRect(QRectF(26, 52, 62, 58), 10, 10);
  painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(38, 66), QPointF(54, 62));
  painter.drawLine(QPointF(38, 76), QPointF(44, 74));

  // A glass of water.
  QPainterPath glass;
  // The glass outline is an open path with no closing segment, so no line is drawn across its
  // mouth.
  glass.moveTo(144, 44);
  glass.lineTo(150, 112);
  glass.lineTo(190, 112);
  glass.lineTo(196, 44);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x8F, 0xCF, 0xEE));
  // The water is filled before the outline. Its top edge at y 70 is narrowed to x 147 to 193 to
  // match the tapering glass walls.
  painter.drawPolygon(QPolygonF({QPointF(147, 70), QPointF(150, 112), QPointF(190, 112), QPointF(193, 70)}));
  painter.setPen(QPen(kInk.lighter(150), 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(glass);

  // A pot with steam curling up.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x5C, 0x6F, 0x7B));
  // The pot body, and then a wider rim bar overlapping its top.
  painter.drawRoundedRect(QRectF(258, 80, 72, 34), 6, 6);
  painter.drawRect(QRectF(250, 78, 88, 6));
  painter.setPen(QPen(QColor(0xB6, 0xC3, 0xCC), 4, Qt::SolidLine, Qt::RoundCap));
  // Three steam wisps, 20 pixels apart, each a cubic curve rising from y 70 to 32.
  for (int i = 0; i < 3; ++i) {
    const double x = 274 + i * 20;
    QPainterPath wisp;
    wisp.moveTo(x, 70);
    wisp.cubicTo(x - 10, 58, x + 10, 46, x, 32);
    painter.drawPath(wisp);
  }

  // Names and temperatures.
  const char* names[] = {"Лёд", "Вода", "Пар"};
  const char* temperatures[] = {"ниже 0 °C", "от 0 до 100 °C", "кипит при 100 °C"};
  for (int i = 0; i < 3; ++i) {
    // The columns are 118 pixels apart and 108 wide. The particle box, 90 wide at 17 + i × 118,
    // has the same centre, 62 + 118 × i.
    const QRectF column(8 + i * 118, 114, 108, 20);
    painter.setPen(kInk);
    painter.setFont(Font(13, true));
    painter.drawText(column, Qt::AlignCenter, QString::fromUtf8(names[i]));
    painter.setPen(kInk.lighter(160));
    painter.setFont(Font(10));
    painter.drawText(column.translated(0, 16), Qt::AlignCenter, QString::fromUtf8(temperatures[i]));
    // Each state's particle box goes under its own name and temperature.
    DrawParticles(painter, QRectF(17 + i * 118, 156, 90, 62), i);
  }
  // Melting and boiling arrows between the columns.
  DrawArrow(painter, QPointF(96, 80), QPointF(136, 80), QColor(0xE0, 0x8A, 0x1E));
  DrawArrow(painter, QPointF(206, 80), QPointF(246, 80), QColor(0xE0, 0x8A, 0x1E));
  painter.setPen(kInk.lighter(160));
  painter.setFont(Font(9));
  painter.drawText(QRectF(88, 60, 56, 14), Qt::AlignCenter, QString::fromUtf8("таяние"));
  painter.drawText(QRectF(196, 60, 60, 14), Qt::AlignCenter, QString::fromUtf8("испарение"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Три состояния воды"));
  return image;
}

// What the air is made of: a pie of nitrogen, oxygen and the other gases with a legend.
QImage AirComposition() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The pie is a 156-pixel square, with its centre at (100, 114).
  const QRectF pie(22, 36, 156, 156);
  struct TSlice {
    const char* Name;
    double Share;
    QColor Colour;
  };
  const TSlice slices[] = {
      {"Азот — 78 %", 78, QColor(0x5B, 0x9B, 0xD5)},
      {"Кислород — 21 %", 21, kLeafGreen},
      {"Другие газы — 1 %", 1, kSunYellow.darker(110)},
  };
  double start = 90;  // degrees, counter-clockwise from three o'clock
  painter.setPen(QPen(kWarmWhite, 3));
  for (const TSlice& slice : slices) {
    // The thin slice is drawn wider than its share so that it can be seen at all.
    const double span = std::max(slice.Share, 2.5) * 3.6;
    painter.setBrush(slice.Colour);
    // drawPie takes whole sixteenths of a degree, and a negative span runs clockwise. Nitrogen:
    // start 90 × 16 = 1440 and span −280.8 × 16, truncated to −4492.
    painter.drawPie(pie, static_cast<int>(start * 16), static_cast<int>(-span * 16));
    // Each slice starts where the last one ended, going clockwise from twelve o'clock.
    start -= span;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWarmWhite);
  // A warm white disc of radius 36 in the centre turns the pie into a ring, and the word for air
  // is written inside it.
  painter.drawEllipse(pie.center(), 36, 36);
  painter.setPen(kInk);
  painter.setFont(Font(14, true));
  painter.drawText(QRectF(pie.center().x() - 36, pie.center().y() - 12, 72, 24), Qt::AlignCenter,
                   QString::fromUtf8("Воздух"));
  // Legend rows 34 pixels apart, starting at y 72. Each has a colour swatch and the slice's name.
  for (std::size_t i = 0; i < std::size(slices); ++i) {
    const double y = 72 + static_cast<double>(i) * 34;
    painter.setPen(Qt::NoPen);
    painter.setBrush(slices[i].Colour);
    painter.drawRoundedRect(QRectF(196, y, 18, 18), 4, 4);
    painter.setPen(kInk);
    painter.setFont(Font(12, true));
    painter.drawText(QPointF(220, y + 14), QString::fromUtf8(slices[i].Name));
  }
  painter.setPen(kInk.lighter(160));
  painter.setFont(Font(10));
  // A smaller wrapped note under the legend lists the gases in the third slice.
  painter.drawText(QRectF(220, 168, 136, 30), Qt::AlignLeft | Qt::TextWordWrap,
                   QString::fromUtf8("углекислый газ, водяной пар, аргон"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Состав воздуха"));
  return image;
}

// A cut through the soil: grass, the dark humus layer with roots and a worm, the subsoil, the rock below.
QImage SoilLayers() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The soil cut spans x 20 to 230. The brackets and names start 10 pixels past its right edge.
  const double left = 20;
  const double width = 210;
  painter.fillRect(QRectF(0, 0, kFigureWidth, 40), QColor(0xD9, 0xF1, 0xFA));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x4A, 0x33, 0x24));
  // Three layers stacked without gaps: humus from 44 to 96, subsoil from 96 to 146, and rock from
  // 146 to 230. The bracket table below uses the same bounds.
  painter.drawRect(QRectF(left, 44, width, 52));
  painter.setBrush(QColor(0x9C, 0x6B, 0x43));
  painter.drawRect(QRectF(left, 96, width, 50));
  painter.setBrush(QColor(0xA8, 0xA0, 0x94));
  painter.drawRect(QRectF(left, 146, width, 84));
  // Stones in the rock, rounder pebbles in the subsoil.
  painter.setBrush(QColor(0x8A, 0x82, 0x78));
  for (const QRectF& stone : {QRectF(30, 160, 40, 22), QRectF(96, 176, 52, 26), QRectF(170, 156, 44, 24),
                              QRectF(56, 198, 36, 20), QRectF(150, 204, 50, 20)})
    painter.drawRoundedRect(stone, 9, 9);
  painter.setBrush(QColor(0xC8, 0x9A, 0x6E));
  for (const QPointF& pebble : {QPointF(48, 120), QPointF(120, 110), QPointF(190, 128), QPointF(88, 136)})
    painter.drawEllipse(pebble, 6, 4);
  // Grass and roots.
  painter.setPen(QPen(kLeafGreen, 3, Qt::SolidLine, Qt::RoundCap));
  // Twenty-two blades, 9.5 apart, rising from the soil's top edge. Odd blades lean right, even
  // ones left, and their tips step up by 0, 4 or 8 pixels with i % 3.
  for (int i = 0; i < 22; ++i) {
    const double x = left + 5 + i * 9.5;
    painter.drawLine(QPointF(x, 45), QPointF(x + (i % 2 ? 3 : -3), 30 - (i % 3) * 4));
  }
  painter.setPen(QPen(QColor(0xE6, 0xD3, 0xB0), 1.5, Qt::SolidLine, Qt::RoundCap));
  // Three roots, each a main cubic down to y 92 plus two side branches begun with moveTo, all
  // drawn as one path.
  for (const double x : {50.0, 118.0, 184.0}) {
    QPainterPath root;
    root.moveTo(x, 46);
    root.cubicTo(x - 6, 62, x + 8, 76, x + 2, 92);
    root.moveTo(x - 2, 60);
    root.lineTo(x - 14, 74);
    root.moveTo(x + 3, 70);
    root.lineTo(x + 14, 82);
    painter.drawPath(root);
  }
  // An earthworm.
  painter.setPen(QPen(QColor(0xE0, 0x8C, 0x8C), 5, Qt::SolidLine, Qt::RoundCap));
  QPainterPath worm;
  // The worm is a single thick round-capped cubic curve lying in the humus layer.
  worm.moveTo(140, 70);
  worm.cubicTo(150, 60, 160, 82, 172, 72);
  painter.drawPath(worm);
  // Bracketed layer names on the right.
  const struct {
    double Top, Bottom;
    const char* Name;
  } layers[] = {{44, 96, "Перегной"}, {96, 146, "Подпочва"}, {146, 230, "Горная порода"}};
  // Each bracket is a vertical line inset 3 pixels from the layer's ends, with 4-pixel ticks
  // pointing back at the soil. The name is placed at the layer's middle.
  for (const auto& layer : layers) {
    painter.setPen(QPen(kInk, 1.5));
    const double x = left + width + 10;
    painter.drawLine(QPointF(x, layer.Top + 3), QPointF(x, layer.Bottom - 3));
    painter.drawLine(QPointF(x - 4, layer.Top + 3), QPointF(x, layer.Top + 3));
    painter.drawLine(QPointF(x - 4, layer.Bottom - 3), QPointF(x, layer.Bottom - 3));
    painter.setFont(Font(12, true));
    painter.drawText(QPointF(x + 8, (layer.Top + layer.Bottom) / 2 + 5), QString::fromUtf8(layer.Name));
  }
  DrawFigureCaption(painter, picture, QString::fromUtf8("Слои почвы"));
  return image;
}

// The Earth with a wedge cut out: crust, mantle, outer and inner core.
QImage EarthLayers() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, QColor(0x14, 0x24, 0x3A));
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 150));
  // Forty stars from the same kind of fmod scatter as the solar system's, with y kept under 220.
  for (int i = 0; i < 40; ++i)
    painter.drawEllipse(QPointF(std::fmod(i * 83.1, kFigureWidth), std::fmod(i * 41.3 + i * i * 0.9, 220)), 0.9, 0.9);
  const QPointF centre(120, 118);
  const double radius = 92;
  // The globe is drawn whole first, and the wedge is then painted over its upper right quarter.
  DrawGlobe(painter, centre, radius);
  // The wedge: the upper right quarter, drawn as nested slices from the crust inwards.
  const struct {
    double Radius;
    QColor Colour;
  } shells[] = {{radius, QColor(0x8D, 0x6E, 0x4F)},
                {radius * 0.94, QColor(0xD9, 0x5B, 0x2B)},
                {radius * 0.55, QColor(0xF2, 0x9E, 0x2E)},
                {radius * 0.25, QColor(0xFF, 0xD8, 0x4D)}};
  // The shells go from the largest to the smallest, so each later pie covers the middle of the one
  // before. All of them sweep from 3 o'clock anticlockwise to 12.
  for (const auto& shell : shells) {
    painter.setBrush(shell.Colour);
    painter.drawPie(QRectF(centre.x() - shell.Radius, centre.y() - shell.Radius, shell.Radius * 2, shell.Radius * 2),
                    0, 90 * 16);
  }
  // Light callouts: the ground is the night sky.
  const QColor ink(0xE8, 0xEE, 0xF5);
  // Every callout point lies inside the wedge, and the labels are stacked 40 pixels apart at x
  // 238.
  DrawCallout(painter, centre + QPointF(30, -88), QPointF(238, 36), QString::fromUtf8("Земная кора"), ink);
  DrawCallout(painter, centre + QPointF(52, -52), QPointF(238, 76), QString::fromUtf8("Мантия"), ink);
  DrawCallout(painter, centre + QPointF(32, -26), QPointF(238, 116), QString::fromUtf8("Внешнее ядро"), ink);
  DrawCallout(painter, centre + QPointF(8, -10), QPointF(238, 156), QString::fromUtf8("Внутреннее ядро"), ink);
  DrawFigureCaption(painter, picture, QString::fromUtf8("Внутреннее строение Земли"));
  return image;
}

// The Moon as lit by the Sun on the right: `lit` from 0 (new) through 0.5 (quarter) to 1 (full);
// `waxing` puts the light on the right side, otherwise on the left.
void DrawMoon(QPainter& painter, QPointF centre, double radius, double lit, bool waxing) {
  painter.save();
  painter.setPen(Qt::NoPen);
  // The whole disc is drawn dark first. The lit part is laid on top, then a faint outline, so even
  // the new moon still shows its edge.
  painter.setBrush(QColor(0x33, 0x40, 0x52));
  painter.drawEllipse(centre, radius, radius);
  if (lit > 0) {
    // The lit part: one half of the disc plus or minus an ellipse whose width follows the phase.
    const double terminator = radius * std::abs(1 - 2 * lit);
    QPainterPath half;
    const QRectF disc(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2);
    half.moveTo(centre.x(), centre.y() - radius);
    // The arc starts at the top, 90°. A −180 sweep runs clockwise through the right side, and +180
    // runs through the left.
    half.arcTo(disc, 90, waxing ? -180 : 180);
    half.closeSubpath();
    QPainterPath ellipse;
    ellipse.addEllipse(centre, terminator, radius);
    // Below half lit, the ellipse is cut out of the half to leave a crescent. From half on, it is
    // added to make a gibbous or, at 1, a full disc.
    const QPainterPath litPart = lit < 0.5 ? half.subtracted(ellipse) : half.united(ellipse);
    painter.setBrush(QColor(0xF6, 0xEE, 0xC8));
    painter.drawPath(litPart);
  }
  painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

// The phases of the Moon in two rows of four, from the new moon round to the old moon.
QImage MoonPhases() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, QColor(0x14, 0x24, 0x3A));
  QPainter painter(&image);
  Smooth(painter);
  const struct {
    const char* Name;
    double Lit;
    bool Waxing;
  } phases[] = {{"Новолуние", 0, true},   {"Молодая", 0.25, true},     {"Первая четверть", 0.5, true},
                {"Растущая", 0.78, true}, {"Полнолуние", 1, true},     {"Убывающая", 0.78, false},
                {"Последняя четверть", 0.5, false}, {"Старая", 0.25, false}};
  painter.setFont(Font(10, true));
  const QFontMetricsF metrics(painter.font());
  for (int i = 0; i < 8; ++i) {
    // Four columns 90 apart and two rows 104 apart. Example: i = 5 is in the second row, second
    // column, centred at (135, 160).
    const QPointF centre(45 + (i % 4) * 90, 56 + (i / 4) * 104);
    DrawMoon(painter, centre, 27, phases[i].Lit, phases[i].Waxing);
    painter.setPen(QColor(0xE8, 0xEE, 0xF5));
    const QString name = QString::fromUtf8(phases[i].Name);
    // Two-word names go on two lines so that neighbours do not collide.
    const QStringList words = name.split(' ');
    for (int w = 0; w < words.size(); ++w)
      painter.drawText(QRectF(centre.x() - 45, centre.y() + 31 + w * 13, 90, 14), Qt::AlignCenter, words[w]);
  }
  DrawFigureCaption(painter, picture, QString::fromUtf8("Фазы Луны"));
  return image;
}

// One frame of the Moon going round the Earth: sunlight from the left, the
// Moon on its orbit lit on the side that faces the Sun, and beside it the
// Moon as seen from the Earth then, with the phase's name. `step` of `steps`
// goes from the new moon once round the orbit.
QImage MoonOrbitFrame(int step, int steps) {
  constexpr int kWidth = 300, kHeight = 200;
  // Each frame is 300 × 200 on the night ground, the same size for every step. EncodeGif requires
  // all frames to be the same size.
  QImage image = Canvas(kWidth, kHeight, QColor(0x14, 0x24, 0x3A));
  QPainter painter(&image);
  Smooth(painter);
  // A few stars, the same on every frame.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE8, 0xEE, 0xF5, 150));
  // Seven fixed star positions, so the background does not flicker from frame to frame.
  for (const QPointF star : {QPointF(52, 22), QPointF(160, 30), QPointF(176, 168), QPointF(40, 178), QPointF(128, 12),
                             QPointF(186, 96), QPointF(22, 120)})
    painter.drawEllipse(star, 1.1, 1.1);
  // Sunlight.
  const QColor light(0xFF, 0xC8, 0x3D, 200);
  // Three sunlight arrows at the left edge point right, into the scene.
  for (const int y : {46, 100, 154}) DrawArrow(painter, QPointF(6, y), QPointF(30, y), light);
  painter.setFont(Font(9, true));
  painter.setPen(kSunYellow);
  painter.drawText(QRectF(4, 4, 90, 14), Qt::AlignLeft, QString::fromUtf8("Свет Солнца"));
  // The Earth, its night side away from the Sun, and the orbit around it.
  const QPointF earth(110, 100);
  constexpr double kOrbit = 62;
  painter.setPen(QPen(QColor(0xE8, 0xEE, 0xF5, 90), 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  // The dashed circle of radius 62 is the Moon's path. It is drawn before the Earth so the globe
  // covers its middle.
  painter.drawEllipse(earth, kOrbit, kOrbit);
  DrawGlobe(painter, earth, 20);
  // The night half of the Earth is the right half, swept clockwise from the top. It is overlaid
  // with a translucent dark fill away from the Sun on the left.
  QPainterPath night;
  night.moveTo(earth.x(), earth.y() - 20);
  night.arcTo(QRectF(earth.x() - 20, earth.y() - 20, 40, 40), 90, -180);
  night.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x0A, 0x14, 0x24, 120));
  painter.drawPath(night);
  painter.setFont(Font(9, true));
  painter.setPen(QColor(0xE8, 0xEE, 0xF5));
  painter.drawText(QRectF(earth.x() - 30, earth.y() + 22, 60, 12), Qt::AlignCenter, QString::fromUtf8("Земля"));
  // The Moon: anticlockwise seen from above, new when it stands between the Earth and the Sun.
  const double phase = 2 * kPi * step / steps;  // 0 new, pi full
  // Example: step 6 of 24 gives phase π/2 and puts the Moon at (110, 162), straight below the
  // Earth. Step 0 puts it at (48, 100), towards the Sun.
  const QPointF moon = earth + QPointF(-std::cos(phase), std::sin(phase)) * kOrbit;
  // On its orbit the Moon is always drawn half lit on the left, the side facing the Sun, whatever
  // the step.
  DrawMoon(painter, moon, 9, 0.5, false);
  // The Moon as seen from the Earth.
  const QRectF panel(204, 14, 88, 172);
  painter.setPen(QPen(QColor(0xE8, 0xEE, 0xF5, 60), 1));
  painter.setBrush(QColor(0x1F, 0x33, 0x4D));
  painter.drawRoundedRect(panel, 10, 10);
  painter.setFont(Font(10, true));
  painter.setPen(kSunYellow);
  painter.drawText(QRectF(panel.left(), panel.top() + 8, panel.width(), 28), Qt::AlignCenter,
                   QString::fromUtf8("Вид\nс Земли"));
  // The lit share seen from the Earth rises from 0 at the new moon to 1 at the full. Step 6 of 24
  // gives (1 − cos(π/2)) / 2 = 0.5, a first quarter.
  const double lit = (1 - std::cos(phase)) / 2;
  // Steps 0 to 11 of 24 are waxing, with the light on the right. At step 12, lit is 1, so the side
  // no longer matters.
  DrawMoon(painter, QPointF(panel.center().x(), panel.top() + 82), 30, lit, step * 2 < steps);
  static const char* const kNames[] = {"Новолуние", "Молодая Луна", "Первая четверть", "Растущая Луна",
                                       "Полнолуние", "Убывающая Луна", "Последняя четверть", "Старая Луна"};
  // This rounds the step to the nearest eighth of the orbit. Example: step 3 of 24 gives (24 + 12)
  // / 24 = 1, the young moon. Step 23 gives 196 / 24 = 8, which % 8 wraps back to the new moon.
  const int named = (step * 8 + steps / 2) / steps % 8;
  painter.setFont(Font(10, true));
  painter.setPen(QColor(0xE8, 0xEE, 0xF5));
  painter.drawText(QRectF(panel.left() + 4, panel.top() + 120, panel.width() - 8, 44),
                   Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kNames[named]));
  return image;
}

// A flowering plant over and under the ground: flower, leaves, stem and roots.
QImage PlantParts() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  // The sky down to y 150, then the soil, with a 4-pixel darker ground line along its top.
  painter.fillRect(QRectF(0, 0, kFigureWidth, 150), QColor(0xE4, 0xF4, 0xFB));
  painter.fillRect(QRectF(0, 150, kFigureWidth, 80), QColor(0xB0, 0x83, 0x5A));
  painter.fillRect(QRectF(0, 150, kFigureWidth, 4), QColor(0x7A, 0x58, 0x3A));
  const double x = 176;
  // Roots.
  painter.setPen(QPen(QColor(0xF1, 0xE2, 0xC6), 3, Qt::SolidLine, Qt::RoundCap));
  // The main root is a cubic down to y 218. Four side branches are quadratics whose control point
  // lies midway across and 16 pixels above the branch's end.
  QPainterPath roots;
  roots.moveTo(x, 152);
  roots.cubicTo(x - 2, 176, x + 4, 196, x, 218);
  for (const auto& branch : {QLineF(x, 166, x - 30, 190), QLineF(x + 1, 172, x + 32, 196),
                             QLineF(x, 186, x - 22, 212), QLineF(x + 2, 194, x + 24, 216)}) {
    roots.moveTo(branch.p1());
    roots.quadTo(QPointF((branch.x1() + branch.x2()) / 2, branch.y2() - 16), branch.p2());
  }
  painter.drawPath(roots);
  // Stem and leaves.
  painter.setPen(QPen(kLeafGreen.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
  // The stem runs from the ground up to y 58, just under the flower. The leaves are attached to it
  // at 126, 104 and 82.
  painter.drawLine(QPointF(x, 152), QPointF(x, 58));
  // The angles alternate, negative to the left and positive to the right, so the leaves grow on
  // alternate sides.
  DrawLeaf(painter, QPointF(x, 126), 46, -58, kLeafGreen);
  DrawLeaf(painter, QPointF(x, 104), 40, 56, kFreshGreen.darker(105));
  DrawLeaf(painter, QPointF(x, 82), 30, -48, kFreshGreen);
  // Flower: petals round a yellow heart.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE8, 0x6F, 0x8E));
  // Six petals, 60° apart, each centred 14 pixels from the heart. Their radius is 11, so
  // neighbours overlap. The heart is drawn last, over their inner edges.
  for (int i = 0; i < 6; ++i) {
    const double angle = i * kPi / 3;
    painter.drawEllipse(QPointF(x + 14 * std::cos(angle), 44 + 14 * std::sin(angle)), 11, 11);
  }
  painter.setBrush(kSunYellow);
  painter.drawEllipse(QPointF(x, 44), 9, 9);
  DrawCallout(painter, QPointF(x + 22, 40), QPointF(262, 30), QString::fromUtf8("Цветок"));
  DrawCallout(painter, QPointF(x + 30, 90), QPointF(262, 82), QString::fromUtf8("Лист"));
  DrawCallout(painter, QPointF(x + 2, 140), QPointF(110, 140), QString::fromUtf8("Стебель"));
  DrawCallout(painter, QPointF(x + 26, 200), QPointF(262, 200), QString::fromUtf8("Корень"));
  DrawTag(painter, QPointF(14, 62), QString::fromUtf8("Побег"));
  DrawTag(painter, QPointF(14, 170), QString::fromUtf8("Корневая система"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Органы цветкового растения"));
  return image;
}

// One member of a food chain in a round badge.
void DrawBadge(QPainter& painter, QPointF centre, double radius, const QColor& ground) {
  // Only the round ground with its white rim is drawn here. The animal or plant is drawn on top by
  // the caller.
  painter.save();
  painter.setPen(QPen(Qt::white, 3));
  painter.setBrush(ground);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

void DrawHare(QPainter& painter, QPointF at) {
  painter.save();
  painter.translate(at);
  // The scale comes after the translate, so `at` stays in the caller's units while the shapes grow
  // 1.2 times.
  painter.scale(1.2, 1.2);
  painter.setPen(Qt::NoPen);
  const QColor fur(0x9E, 0x93, 0x86);
  painter.setBrush(fur);
  painter.drawEllipse(QPointF(-4, 8), 20, 14);   // body
  painter.drawEllipse(QPointF(14, -6), 10, 9);   // head
  painter.drawEllipse(QPointF(-22, 10), 5, 5);   // tail
  // The ears are drawn inside their own save and restore. The second rotate adds to the first, so
  // the second ear ends up at −12 + 22 = 10°.
  painter.save();
  painter.translate(12, -12);
  painter.rotate(-12);
  painter.drawEllipse(QRectF(-4, -26, 7, 24));  // ears
  painter.rotate(22);
  painter.drawEllipse(QRectF(2, -24, 7, 22));
  painter.restore();
  painter.setBrush(Qt::white);
  // A white dot over the fur-coloured tail, drawn at the same centre.
  painter.drawEllipse(QPointF(-22, 10), 3, 3);
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(18, -8), 1.8, 1.8);
  painter.restore();
}

void DrawFox(QPainter& painter, QPointF at) {
  painter.save();
  painter.translate(at);
  painter.scale(1.15, 1.15);
  painter.setPen(Qt::NoPen);
  const QColor fur(0xE0, 0x7A, 0x2E);
  painter.setBrush(fur);
  // The tail is drawn before the body so that the body covers the join.
  QPainterPath tail;
  tail.moveTo(-16, 8);
  tail.cubicTo(-36, 0, -40, 22, -26, 26);
  tail.cubicTo(-20, 24, -18, 16, -16, 14);
  painter.drawPath(tail);
  painter.drawEllipse(QPointF(-2, 10), 18, 11);  // body
  QPainterPath head;
  // The head is one closed outline whose two raised points at y −24 are the ears, running forward
  // to the snout tip at (34, 0).
  head.moveTo(8, -10);
  head.lineTo(12, -24);
  head.lineTo(18, -14);
  head.lineTo(24, -24);
  head.lineTo(26, -8);
  head.lineTo(34, 0);
  head.lineTo(16, 4);
  head.closeSubpath();
  painter.drawPath(head);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(-30, 23), 4, 3);  // tail tip
  // A white triangle for the muzzle under the snout, then the dark nose at its tip and the eye.
  painter.drawPolygon(QPolygonF({QPointF(26, -4), QPointF(34, 0), QPointF(20, 3)}));
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(34, 0), 2, 2);
  painter.drawEllipse(QPointF(20, -8), 1.6, 1.6);
  painter.restore();
}

// A food chain of a meadow: sunlight, grass, a hare and a fox, joined by arrows.
QImage FoodChain() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  DrawSun(painter, QPointF(40, 52), 18);
  const QPointF grass(64, 142);
  const QPointF hare(180, 142);
  const QPointF fox(296, 142);
  // Three badges of radius 44 at x 64, 180 and 296, 116 apart, all on the same row.
  DrawBadge(painter, grass, 44, QColor(0xE3, 0xF2, 0xD3));
  DrawBadge(painter, hare, 44, QColor(0xEE, 0xE8, 0xDE));
  DrawBadge(painter, fox, 44, QColor(0xFB, 0xE6, 0xD2));
  painter.setPen(QPen(kLeafGreen, 3.5, Qt::SolidLine, Qt::RoundCap));
  // Nine blades 5.5 apart across the grass badge, alternately leaning 6 pixels left and right.
  // Their tops step up with i % 3.
  for (int i = 0; i < 9; ++i) {
    const double x = grass.x() - 22 + i * 5.5;
    painter.drawLine(QPointF(x, grass.y() + 22), QPointF(x + (i % 2 ? 6 : -6), grass.y() - 12 - (i % 3) * 6));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xF7, 0xF3, 0xE0));
  // A small white flower with a yellow heart among the grass, drawn after the blades.
  painter.drawEllipse(grass + QPointF(12, -18), 5, 5);
  painter.setBrush(kSunYellow);
  painter.drawEllipse(grass + QPointF(12, -18), 2.2, 2.2);
  DrawHare(painter, hare + QPointF(0, 6));
  DrawFox(painter, fox + QPointF(-2, 4));
  const QColor arrow(0xC2, 0x6A, 0x1A);
  DrawArrow(painter, QPointF(56, 74), QPointF(64, 94), arrow);
  // The arrows start and end 48 pixels from the badge centres, 4 pixels outside the 44-pixel
  // badges.
  DrawArrow(painter, grass + QPointF(48, 0), hare - QPointF(48, 0), arrow);
  DrawArrow(painter, hare + QPointF(48, 0), fox - QPointF(48, 0), arrow);
  const struct {
    QPointF Centre;
    const char* Name;
    const char* Role;
  } members[] = {{grass, "Трава", "производитель"}, {hare, "Заяц", "потребитель"}, {fox, "Лиса", "хищник"}};
  for (const auto& member : members) {
    painter.setPen(kInk);
    painter.setFont(Font(13, true));
    // The name and role of each member sit in 112-pixel boxes centred under its badge, at y 190
    // and 206.
    painter.drawText(QRectF(member.Centre.x() - 56, 190, 112, 16), Qt::AlignCenter, QString::fromUtf8(member.Name));
    painter.setPen(kInk.lighter(160));
    painter.setFont(Font(10));
    painter.drawText(QRectF(member.Centre.x() - 56, 206, 112, 14), Qt::AlignCenter, QString::fromUtf8(member.Role));
  }
  DrawTag(painter, QPointF(70, 30), QString::fromUtf8("Энергия Солнца"));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Цепь питания на лугу"));
  return image;
}

// A cep over the ground and its mycelium under it.
QImage Mushroom() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  painter.fillRect(QRectF(0, 0, kFigureWidth, 160), QColor(0xE8, 0xF4, 0xE4));
  painter.fillRect(QRectF(0, 160, kFigureWidth, 70), QColor(0x8E, 0x68, 0x48));
  // Mycelium: fine pale threads through the soil.
  painter.setPen(QPen(QColor(0xF3, 0xEA, 0xDA), 1.2));
  // Fourteen threads. Their starts cycle over seven x positions, 126 to 174, with i % 7, and their
  // ends spread with i. Example: i = 0 runs from (146, 166) to (66, 222).
  for (int i = 0; i < 14; ++i) {
    QPainterPath thread;
    const double x = 150 + (i % 7) * 8 - 24;
    thread.moveTo(x + 20, 166);
    thread.cubicTo(x - 30 + i * 6, 184, x + 40 - i * 5, 200, x - 60 + i * 14, 222 - (i % 3) * 6);
    painter.drawPath(thread);
  }
  // Stem and cap.
  QPainterPath stem;
  stem.moveTo(152, 160);
  // The stem is drawn before the cap so the cap covers its top at y 92.
  stem.cubicTo(140, 130, 146, 100, 156, 92);
  stem.lineTo(196, 92);
  stem.cubicTo(206, 100, 212, 130, 200, 160);
  stem.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xF4, 0xEB, 0xD8));
  painter.drawPath(stem);
  QPainterPath cap;
  cap.moveTo(112, 96);
  // The cap is a dome from x 112 to 240, with a shallow curve for its underside. The translucent
  // white ellipse that follows is a highlight on its upper left.
  cap.cubicTo(112, 30, 240, 30, 240, 96);
  cap.cubicTo(200, 106, 152, 106, 112, 96);
  painter.setBrush(QColor(0x8A, 0x4B, 0x26));
  painter.drawPath(cap);
  painter.setBrush(QColor(255, 255, 255, 60));
  painter.drawEllipse(QPointF(150, 58), 16, 8);
  // A few blades of grass and a fallen leaf.
  painter.setPen(QPen(kLeafGreen, 3, Qt::SolidLine, Qt::RoundCap));
  for (const double x : {40.0, 52.0, 64.0, 270.0, 282.0, 300.0, 316.0})
    painter.drawLine(QPointF(x, 161), QPointF(x + 4, 140));
  DrawLeaf(painter, QPointF(90, 158), 26, 70, QColor(0xE0, 0xA8, 0x3A));
  DrawCallout(painter, QPointF(200, 60), QPointF(262, 44), QString::fromUtf8("Шляпка"));
  DrawCallout(painter, QPointF(198, 130), QPointF(262, 126), QString::fromUtf8("Ножка"));
  // This callout uses a light ink because it lies on the dark soil, where the default ink would
  // not show.
  DrawCallout(painter, QPointF(120, 204), QPointF(84, 204), QString::fromUtf8("Грибница"), QColor(0xFB, 0xF4, 0xE6));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Строение шляпочного гриба"));
  return image;
}

// A fir tree: a trunk and three stacked triangles.
void DrawFir(QPainter& painter, QPointF base, double height, const QColor& colour) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x7A, 0x55, 0x36));
  painter.drawRect(QRectF(base.x() - height * 0.05, base.y() - height * 0.14, height * 0.1, height * 0.14));
  painter.setBrush(colour);
  for (int i = 0; i < 3; ++i) {
    // Three tiers with bottoms at 0.1, 0.36 and 0.62 of the height above the base. Their half
    // widths are 0.32, 0.25 and 0.18, and each is 0.4 tall. The top tier's tip reaches 1.02 of the
    // height.
    const double bottom = base.y() - height * (0.1 + i * 0.26);
    const double half = height * (0.32 - i * 0.07);
    painter.drawPolygon(QPolygonF({QPointF(base.x() - half, bottom), QPointF(base.x() + half, bottom),
                                   QPointF(base.x(), bottom - height * 0.4)}));
  }
  painter.restore();
}

// Nature under protection: the Red Book beside the sign of a nature reserve in a fir wood.
QImage Protection() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(0xD9, 0xF1, 0xFA));
  sky.setColorAt(1, kWarmWhite);
  painter.fillRect(QRectF(0, 0, kFigureWidth, 200), sky);
  DrawHills(painter, QRectF(0, 150, kFigureWidth, 80));
  // The shade depends on the height: a height of 150 gives lighter(110 + 10) = 120, and 120 gives
  // lighter(110).
  for (const auto& [x, h] : {std::pair{200.0, 120.0}, {236.0, 150.0}, {280.0, 110.0}, {318.0, 140.0}, {350.0, 100.0}})
    DrawFir(painter, QPointF(x, 206), h, kDeepGreen.lighter(110 + static_cast<int>(h) % 20));
  // The reserve's sign on two posts.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x7A, 0x55, 0x36));
  // The sign's posts are drawn first, then its board across them, then the word centred on the
  // board.
  painter.drawRect(QRectF(222, 150, 6, 62));
  painter.drawRect(QRectF(306, 150, 6, 62));
  painter.setBrush(QColor(0xF6, 0xEE, 0xD6));
  painter.drawRoundedRect(QRectF(206, 124, 122, 40), 6, 6);
  painter.setPen(kDeepGreen);
  painter.setFont(Font(13, true));
  painter.drawText(QRectF(206, 124, 122, 40), Qt::AlignCenter, QString::fromUtf8("Заповедник"));
  // The Red Book, standing a little tilted.
  painter.save();
  // The book is rotated −6° about (96, 124). A darker back shows as a 6-pixel spine at the left of
  // the front cover, with a strip of page edges along the bottom.
  painter.translate(96, 124);
  painter.rotate(-6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x9E, 0x1F, 0x1F));
  painter.drawRoundedRect(QRectF(-66, -84, 132, 170), 6, 6);
  painter.setBrush(QColor(0xC6, 0x2B, 0x2B));
  painter.drawRoundedRect(QRectF(-60, -84, 126, 170), 6, 6);
  painter.setBrush(QColor(0xF2, 0xE6, 0xD0));
  painter.drawRect(QRectF(-60, 80, 124, 5));
  painter.setPen(QColor(0xFF, 0xE6, 0x9A));
  painter.setFont(Font(15, true));
  painter.drawText(QRectF(-60, -72, 126, 24), Qt::AlignCenter, QString::fromUtf8("КРАСНАЯ"));
  painter.drawText(QRectF(-60, -50, 126, 24), Qt::AlignCenter, QString::fromUtf8("КНИГА"));
  // A paw print and a leaf on the cover.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF, 0xE6, 0x9A));
  painter.drawEllipse(QPointF(0, 30), 16, 13);
  // A paw print: one large pad and four toes arched above it.
  for (const QPointF& toe : {QPointF(-17, 8), QPointF(-6, 0), QPointF(6, 0), QPointF(17, 8)}) painter.drawEllipse(toe, 5.5, 7);
  painter.restore();
  DrawLeaf(painter, QPointF(150, 206), 30, 40, kFreshGreen);
  DrawFigureCaption(painter, picture, QString::fromUtf8("Охрана природы"));
  return image;
}

void DrawFish(QPainter& painter, QPointF at) {
  painter.save();
  painter.translate(at);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x4F, 0x9B, 0xC9));
  // The fish faces left: body, tail triangle on the right, dorsal fin, then the eye as a white
  // disc with a dark pupil.
  painter.drawEllipse(QPointF(-2, 0), 22, 12);
  painter.drawPolygon(QPolygonF({QPointF(16, 0), QPointF(30, -12), QPointF(30, 12)}));
  painter.setBrush(QColor(0x3A, 0x7B, 0xA6));
  painter.drawPolygon(QPolygonF({QPointF(-6, -10), QPointF(6, -20), QPointF(8, -9)}));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(-14, -3), 4, 4);
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(-15, -3), 2, 2);
  painter.restore();
}

void DrawFrog(QPainter& painter, QPointF at) {
  painter.save();
  painter.translate(at);
  painter.setPen(Qt::NoPen);
  const QColor skin(0x5C, 0xA8, 0x3C);
  painter.setBrush(skin.darker(115));
  // The hind legs are drawn first, in a darker shade, so that the body covers their inner ends.
  painter.drawEllipse(QPointF(-18, 12), 10, 6);
  painter.drawEllipse(QPointF(18, 12), 10, 6);
  painter.setBrush(skin);
  painter.drawEllipse(QPointF(0, 4), 20, 14);
  painter.drawEllipse(QPointF(-9, -10), 7, 7);
  painter.drawEllipse(QPointF(9, -10), 7, 7);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(-9, -11), 4, 4);
  painter.drawEllipse(QPointF(9, -11), 4, 4);
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(-9, -11), 2, 2);
  painter.drawEllipse(QPointF(9, -11), 2, 2);
  painter.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // The mouth is an arc starting at 200° and spanning 140° across the bottom of its small box,
  // curving up into a smile.
  painter.drawArc(QRectF(-8, -2, 16, 8), 200 * 16, 140 * 16);
  painter.restore();
}

void DrawTurtle(QPainter& painter, QPointF at) {
  painter.save();
  painter.translate(at);
  painter.setPen(Qt::NoPen);
  const QColor skin(0x9C, 0xB0, 0x5A);
  painter.setBrush(skin);
  // The legs and head are drawn before the shell, so the shell hides where they join.
  for (const QPointF& leg : {QPointF(-14, 10), QPointF(12, 10)}) painter.drawEllipse(leg, 6, 5);
  painter.drawEllipse(QPointF(26, 0), 8, 7);
  painter.setBrush(QColor(0x6E, 0x8B, 0x3D));
  QPainterPath shell;
  shell.moveTo(-24, 6);
  shell.cubicTo(-22, -22, 20, -22, 22, 6);
  shell.closeSubpath();
  painter.drawPath(shell);
  painter.setPen(QPen(QColor(0xC9, 0xD6, 0x8E), 1.5));
  painter.drawLine(QPointF(-8, -12), QPointF(-8, 5));
  painter.drawLine(QPointF(6, -12), QPointF(6, 5));
  painter.drawLine(QPointF(-20, -4), QPointF(19, -4));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(29, -2), 1.6, 1.6);
  painter.restore();
}

void DrawBird(QPainter& painter, QPointF at) {
  painter.save();
  painter.translate(at);
  painter.setPen(Qt::NoPen);
  const QColor feathers(0xB0, 0x7A, 0x4A);
  painter.setBrush(feathers.darker(115));
  // The tail is drawn first, behind the body. The breast, wing, beak and eye follow on top.
  painter.drawPolygon(QPolygonF({QPointF(-16, 2), QPointF(-30, -4), QPointF(-28, 8)}));  // tail
  painter.setBrush(feathers);
  painter.drawEllipse(QPointF(-2, 4), 17, 12);
  painter.drawEllipse(QPointF(14, -8), 9, 9);
  painter.setBrush(QColor(0xF0, 0xDC, 0xC0));
  painter.drawEllipse(QPointF(2, 8), 10, 6);
  painter.setBrush(feathers.darker(130));
  QPainterPath wing;
  wing.moveTo(-12, 0);
  wing.cubicTo(-4, -10, 8, -4, 6, 6);
  wing.cubicTo(0, 8, -8, 6, -12, 0);
  painter.drawPath(wing);
  painter.setBrush(kSunYellow.darker(110));
  painter.drawPolygon(QPolygonF({QPointF(22, -9), QPointF(30, -6), QPointF(22, -4)}));
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(16, -10), 1.8, 1.8);
  painter.setPen(QPen(QColor(0x8A, 0x6A, 0x3A), 1.5));
  painter.drawLine(QPointF(-4, 15), QPointF(-6, 22));
  painter.drawLine(QPointF(4, 15), QPointF(4, 22));
  painter.restore();
}

// The five classes of vertebrates, one badge each.
QImage Vertebrates() {
  const QRectF picture(0, 0, kFigureWidth, kFigureHeight);
  QImage image = Canvas(kFigureWidth, kFigureHeight, kWarmWhite);
  QPainter painter(&image);
  Smooth(painter);
  const struct {
    QPointF Centre;
    const char* Name;
    QColor Ground;
  } classes[] = {{{66, 62}, "Рыбы", QColor(0xDD, 0xEF, 0xF8)},
                 {{180, 62}, "Земноводные", QColor(0xE3, 0xF2, 0xD3)},
                 {{294, 62}, "Пресмыкающиеся", QColor(0xEE, 0xF0, 0xD8)},
                 {{122, 160}, "Птицы", QColor(0xF6, 0xEA, 0xDA)},
                 {{238, 160}, "Млекопитающие", QColor(0xEE, 0xE8, 0xDE)}};
  // All the badges are drawn first, then each animal on its badge with a small offset, then the
  // names. An animal never lies under a neighbouring badge.
  for (const auto& cls : classes) DrawBadge(painter, cls.Centre, 34, cls.Ground);
  DrawFish(painter, classes[0].Centre + QPointF(-2, 0));
  DrawFrog(painter, classes[1].Centre + QPointF(0, 2));
  DrawTurtle(painter, classes[2].Centre + QPointF(-4, 4));
  DrawBird(painter, classes[3].Centre + QPointF(-2, 0));
  // The mammals' badge reuses the hare drawn for the food chain.
  DrawHare(painter, classes[4].Centre + QPointF(0, 4));
  painter.setPen(kInk);
  painter.setFont(Font(11, true));
  for (const auto& cls : classes)
    painter.drawText(QRectF(cls.Centre.x() - 60, cls.Centre.y() + 36, 120, 16), Qt::AlignCenter,
                     QString::fromUtf8(cls.Name));
  DrawFigureCaption(painter, picture, QString::fromUtf8("Классы позвоночных животных"));
  return image;
}

// The icon of the textbook's lists: an open book with a leaf, on a round green plate.
QImage BookIcon() {
  const int size = 64;
  QImage image = Canvas(size, size, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kDeepGreen);
  // The round plate fills the 64-pixel icon except for a 2-pixel margin, keeping the corners
  // transparent.
  painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
  painter.setBrush(Qt::white);
  QPainterPath left;
  // The left page runs from the spine at x 32 out to x 11, with its top and bottom edges bowed.
  left.moveTo(32, 22);
  left.cubicTo(24, 17, 16, 17, 11, 19);
  left.lineTo(11, 45);
  left.cubicTo(16, 43, 24, 43, 32, 48);
  left.closeSubpath();
  painter.drawPath(left);
  // The mirror maps x to 64 − x, so the same outline becomes the right page. It is filled in a
  // slightly tinted white.
  QTransform mirror;
  mirror.translate(64, 0);
  mirror.scale(-1, 1);
  painter.setBrush(QColor(0xEE, 0xF6, 0xF0));
  painter.drawPath(mirror.map(left));
  DrawLeaf(painter, QPointF(38, 40), 17, 24, kFreshGreen);
  return image;
}

// The gallery's arrows: a white triangle on a green disc, pointing right or
// left; grey when the strip is at its end.
QImage GalleryArrow(bool right, bool usable) {
  const int size = 40;
  QImage image = Canvas(size, size, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  // The disabled state only changes the disc's colour. The triangle stays white in both.
  painter.setBrush(usable ? kDeepGreen : QColor(0xC8, 0xCC, 0xC9));
  painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
  painter.setBrush(Qt::white);
  // Pointing right, the tip is at x 29 and the base at 15. Pointing left, they swap to 11 and 25.
  // In both cases the triangle's base spans y 11 to 29.
  const double tip = right ? 29 : 11, back = right ? 15 : 25;
  const QPointF triangle[] = {{tip, 20}, {back, 11}, {back, 29}};
  painter.drawPolygon(triangle, 3);
  return image;
}

// The icon of the exam pages: a clipboard with ticks and a small clock.
QImage ExamIcon() {
  const int size = 96;
  QImage image = Canvas(size, size, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xC9, 0x95, 0x5C));
  // The clipboard's board, then a white sheet inset on it, then the clip overlapping the board's
  // top edge.
  painter.drawRoundedRect(QRectF(14, 10, 56, 76), 6, 6);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(20, 20, 44, 60));
  painter.setBrush(QColor(0x7A, 0x8C, 0x84));
  painter.drawRoundedRect(QRectF(30, 5, 24, 11), 3, 3);
  // Three rows 15 pixels apart, at y 34, 49 and 64, each with a green tick and a grey line
  // standing for text.
  for (int i = 0; i < 3; ++i) {
    const double y = 34 + i * 15;
    painter.setPen(QPen(kLeafGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(25, y), QPointF(29, y + 4), QPointF(36, y - 4)}));
    painter.setPen(QPen(QColor(0xC8, 0xC2, 0xB4), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(41, y), QPointF(58, y));
  }
  // The clock overlaps the board's lower right corner. Its white 3-pixel ring separates it from
  // the board.
  const QPointF clock(70, 70);
  painter.setPen(QPen(Qt::white, 3));
  painter.setBrush(kSunYellow);
  painter.drawEllipse(clock, 18, 18);
  painter.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(clock, clock + QPointF(0, -11));
  painter.drawLine(clock, clock + QPointF(8, 4));
  return image;
}

// --- Summary pages for printing ----------------------------------------------

// A topic's summary as the printed handout carries it: scanned notebook
// pages, each drawn at one and a half times the size the sheet shows it.
struct TSummary {
  const char* File;   // the topic's print picture; page n is this name with "#n" before ".jpg"
  const char* Title;  // UTF-8
  // The number of page files made for the topic. A value of 1 puts the figure on the only page.
  int Pages;
  QImage (*Figure)();  // drawn on the second page; none: the sun and leaves
};

constexpr int kSummaryWidth = 458;
// Every summary page and the empty slot are drawn at this size.
constexpr int kSummaryHeight = 309;

// Lines of handwriting stand in for the text: grey strokes of varied length on ruled paper.
void DrawNotes(QPainter& painter, const QRectF& area, unsigned seed) {
  painter.save();
  const double step = 17;
  // Ruled lines every 17 pixels, starting one step below the area's top and stopping before its
  // bottom.
  for (double y = area.top() + step; y < area.bottom(); y += step) {
    painter.setPen(QPen(QColor(0xC9, 0xDD, 0xEC), 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    // Unsigned: the step wraps around by design.
    seed = (seed * 1103515245u + 12345u) & 0x7FFFFFFFu;
    // seed % 40 lies between 0 and 39, so each line of writing covers 55% to 94% of the area's
    // width.
    const double length = area.width() * (0.55 + (seed % 40) / 100.0);
    painter.setPen(QPen(QColor(0x5A, 0x6B, 0x78), 3.2, Qt::SolidLine, Qt::RoundCap));
    // `seed` is a copy, advanced for each line and each word. The same seed always yields the same
    // page of strokes.
    double x = area.left() + 6;
    // A line of words: dashes with gaps between them.
    while (x < area.left() + length) {
      seed = (seed * 1103515245u + 12345u) & 0x7FFFFFFFu;
      // Words are 14 to 47 pixels long, followed by 8-pixel gaps. The last word is cut off at the
      // line's end.
      const double word = 14 + seed % 34;
      painter.drawLine(QPointF(x, y - 5), QPointF(std::min(x + word, area.left() + length), y - 5));
      x += word + 8;
    }
  }
  painter.restore();
}

QImage SummaryPage(const TSummary& summary, int page) {
  // An off-white ground for the paper.
  QImage image = Canvas(kSummaryWidth, kSummaryHeight, QColor(0xFD, 0xFC, 0xF7));
  QPainter painter(&image);
  Smooth(painter);
  // The margin line of a school notebook.
  painter.setPen(QPen(QColor(0xE8, 0x9A, 0x9A), 1.5));
  // A red margin line at x 34, the full height of the page. The heading and body start 10 pixels
  // past it.
  painter.drawLine(QPointF(34, 0), QPointF(34, kSummaryHeight));
  // The heading: the topic on the first page, "continued" on the others.
  painter.setPen(kDeepGreen);
  painter.setFont(Font(15, true));
  const QString title = QString::fromUtf8(summary.Title);
  const QRectF heading(44, 10, kSummaryWidth - 150, 22);
  // The first page shows the topic's title. Every later page shows the title with the word for
  // "continued" added.
  const QString text = page == 1 ? title : QString::fromUtf8("%1 (продолжение)").arg(title);
  // The heading is elided with an ellipsis at 308 pixels wide, so a long title cannot run into the
  // page counter at the right.
  painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(heading.width())));
  painter.setPen(kInk);
  painter.setFont(Font(12));
  // The counter on the right reads page n of Pages.
  painter.drawText(QRectF(kSummaryWidth - 100, 10, 88, 22), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8("стр. %1 из %2").arg(page).arg(summary.Pages));
  painter.setPen(QPen(kFreshGreen, 2));
  painter.drawLine(QPointF(44, 36), QPointF(kSummaryWidth - 12, 36));
  // The body is 402 × 257, from (44, 40), below the green rule.
  const QRectF body(44, 40, kSummaryWidth - 56, kSummaryHeight - 52);
  // A single-page topic puts its figure on its only page. Longer ones put it on page 2, and every
  // other page is all notes.
  if (page == 2 || summary.Pages == 1) {
    // The page with the figure: the figure on the right, notes beside it.
    const QRectF figure(body.right() - 210, body.top() + 10, 210, 210.0 * kFigureHeight / kFigureWidth);
    if (summary.Figure) {
      // The figure is drawn afresh for each page that shows it, and drawImage scales the 360 × 260
      // picture down into the box.
      painter.drawImage(figure, summary.Figure());
    } else {
      // Topics without a figure get a pale panel with a sun and two crossed leaves instead.
      painter.fillRect(figure, QColor(0xEE, 0xF6, 0xE9));
      DrawSun(painter, figure.topLeft() + QPointF(50, 45), 18);
      DrawLeaf(painter, figure.center() + QPointF(20, 60), 80, 25, kLeafGreen);
      DrawLeaf(painter, figure.center() + QPointF(20, 60), 65, -30, kFreshGreen);
    }
    painter.setPen(QPen(QColor(0xB8, 0xC4, 0xBC), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(figure);
    // The notes column is the body minus 224 pixels, 178 wide, leaving a 14-pixel gap before the
    // figure.
    DrawNotes(painter, QRectF(body.left(), body.top(), body.width() - 224, body.height()), static_cast<unsigned>(page * 7 + 3));
  } else {
    // The title's length is part of the seed, so the note-only pages of different topics draw
    // different strokes.
    DrawNotes(painter, body, static_cast<unsigned>(page * 13 + static_cast<int>(title.size())));
  }
  // A corner of the page slightly shaded, as a scan shows it.
  QLinearGradient shade(QPointF(kSummaryWidth - 40, kSummaryHeight - 40), QPointF(kSummaryWidth, kSummaryHeight));
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 26));
  // A 40-pixel square at the lower right corner, darkened up to alpha 26 towards the very corner.
  painter.fillRect(QRectF(kSummaryWidth - 40, kSummaryHeight - 40, 40, 40), shade);
  return image;
}

// The picture of a slot with no page: a plain light frame.
QImage EmptySlot() {
  // The empty slot has the summary pages' size, with a dashed frame inset by 6 pixels.
  QImage image = Canvas(kSummaryWidth, kSummaryHeight, QColor(0xFA, 0xFA, 0xF7));
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0xDA, 0xDC, 0xD6), 3, Qt::DashLine));
  painter.drawRect(QRectF(6, 6, kSummaryWidth - 12, kSummaryHeight - 12));
  return image;
}

// --- The course's skins ----------------------------------------------------------
// A skin names its pictures by file, from its own folder: the arrows of its
// lists and number boxes, the icons of its message boxes, and its emblem,
// which the start screen shows at the head of its banner.

// The colours one skin draws its pictures in.
struct TSkinInk {
  const char* Folder;  // under "skins"
  QColor Arrow;  // arrows on light fields; on the banner's coloured ones they are white
  QColor Info, Question, Warning, Critical;
  // A function that draws the skin's emblem, called once while the skin's files are written.
  QImage (*Emblem)();
};

// A small arrow head for a list's drop-down or a number box's step buttons.
QImage SkinArrow(bool up, const QColor& colour) {
  // A 10 × 6 arrow head. Its vertices sit on half pixels, so antialiased edges fall evenly on both
  // sides.
  QImage image = Canvas(10, 6, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  const QPointF down[] = {{0.5, 0.5}, {9.5, 0.5}, {5, 5.5}};
  const QPointF upward[] = {{0.5, 5.5}, {9.5, 5.5}, {5, 0.5}};
  // The same three-point triangle, flipped vertically for the up arrow.
  painter.drawPolygon(up ? upward : down, 3);
  return image;
}

// A message box's icon: a disc in the message's colour with a white sign.
QImage MessageIcon(const QColor& ground, const QString& sign) {
  const int size = 32;
  QImage image = Canvas(size, size, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ground);
  // The disc fills the 32-pixel icon less a 1-pixel margin. The sign is a single character,
  // centred in 20-pixel bold white.
  painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  painter.setPen(Qt::white);
  painter.setFont(Font(20, true));
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, sign);
  return image;
}

// The green skin's emblem: the globe with a sprouting leaf, on a light disc.
QImage GreenEmblem() {
  const int size = 56;
  QImage image = Canvas(size, size, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  painter.setPen(Qt::NoPen);
  // A faint white disc behind the globe, so the emblem shows its round outline on a dark banner.
  painter.setBrush(QColor(255, 255, 255, 40));
  painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  DrawGlobe(painter, QPointF(26, 30), 18);
  // Two leaves from one point at the globe's lower right, fanned at 38° and 80°.
  DrawLeaf(painter, QPointF(36, 44), 22, 38, kFreshGreen);
  DrawLeaf(painter, QPointF(36, 44), 16, 80, QColor(0xB5, 0xDD, 0x7A));
  return image;
}

// The sea skin's emblem: the sun over three rolling waves, in a round window.
QImage SeaEmblem() {
  const int size = 56;
  QImage image = Canvas(size, size, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  QPainterPath window;
  window.addEllipse(QRectF(2, 2, size - 4, size - 4));
  QLinearGradient sky(0, 0, 0, size);
  sky.setColorAt(0, QColor(0xBF, 0xE6, 0xF5));
  sky.setColorAt(1, QColor(0xF4, 0xE3, 0xBC));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sky);
  painter.drawPath(window);
  // Everything after this is clipped to the round window, so the sun and waves stop at its edge.
  painter.setClipPath(window);
  DrawSun(painter, QPointF(36, 20), 7);
  const QColor waves[] = {QColor(0x4F, 0xA8, 0xCF), QColor(0x2A, 0x7F, 0xB0), QColor(0x17, 0x58, 0x86)};
  for (int i = 0; i < 3; ++i) {
    // Three bands whose tops are at 30, 37 and 44. Later bands are darker and lower, and drawn
    // over earlier ones.
    const double top = 30 + i * 7;
    QPainterPath wave;
    wave.moveTo(0, size);
    wave.lineTo(0, top + 3);
    for (int crest = 0; crest < 4; ++crest) {
      // Each band has four 16-pixel crests, shifted left by 5 × i so that the bands do not line
      // up. The clip trims whatever reaches past the window.
      const double x = crest * 16 - i * 5;
      wave.cubicTo(x + 4, top - 3, x + 10, top - 3, x + 16, top + 3);
    }
    wave.lineTo(size, size);
    painter.setBrush(waves[i]);
    painter.drawPath(wave);
  }
  // Clipping is switched off before the rim so the whole 2-pixel white ring is drawn.
  painter.setClipping(false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
  painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));
  return image;
}

// The arrow on the start screen's call to action, drawn dark for its sunny button.
QImage CallArrow() {
  // Drawn at the left of a wider canvas: the sheet puts it at the right of
  // the button's padding, and the empty rest keeps it off the border.
  QImage image = Canvas(26, 16, Qt::transparent);
  QPainter painter(&image);
  Smooth(painter);
  // A dark line and an open chevron with round caps and joins, drawn in the left 13 pixels of the
  // 26-pixel canvas.
  painter.setPen(QPen(QColor(0x4A, 0x32, 0x08), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(3, 8), QPointF(12.5, 8));
  painter.drawPolyline(QPolygonF({QPointF(8.5, 3.5), QPointF(13, 8), QPointF(8.5, 12.5)}));
  return image;
}

bool WriteSkinPictures(const QDir& folder) {
  // The fields are filled by position: folder, Arrow, Info, Question, Warning, Critical, emblem
  // function.
  const TSkinInk inks[] = {
      {"green", QColor(0x1F, 0x6B, 0x52), QColor(0x1F, 0x6B, 0x52),
       QColor(0x2A, 0x84, 0x66), QColor(0xD0, 0x8B, 0x2C), QColor(0xC0, 0x45, 0x3A), GreenEmblem},
      {"sea", QColor(0x17, 0x58, 0x86), QColor(0x17, 0x58, 0x86),
       QColor(0x23, 0x80, 0xA8), QColor(0xCF, 0x8A, 0x1E), QColor(0xC2, 0x49, 0x3D), SeaEmblem},
  };
  for (const TSkinInk& ink : inks) {
    const QString skin = QString("skins/") + ink.Folder;
    // mkpath works relative to the output folder and also creates "skins" itself on the first
    // pass.
    if (!folder.mkpath(skin)) {
      std::fprintf(stderr, "make_art: cannot make %s\n", qPrintable(skin));
      return false;
    }
    // Every picture is drawn as this table is built. The light drop-down arrow is white in both
    // skins, for coloured fields.
    const struct {
      const char* File;
      QImage Image;
    } pictures[] = {
        {"arrow_down.png", SkinArrow(false, ink.Arrow)},
        {"arrow_up.png", SkinArrow(true, ink.Arrow)},
        {"arrow_down_light.png", SkinArrow(false, Qt::white)},
        {"message_info.png", MessageIcon(ink.Info, "i")},
        {"message_question.png", MessageIcon(ink.Question, "?")},
        {"message_warning.png", MessageIcon(ink.Warning, "!")},
        {"message_critical.png", MessageIcon(ink.Critical, QString::fromUtf8("×"))},
        {"emblem.png", ink.Emblem()},
    };
    for (const auto& picture : pictures) {
      const QString path = folder.filePath(skin + "/" + picture.File);
      // Converting to plain ARGB32 before saving keeps the transparent corners. The PNG format is
      // chosen from the file's suffix.
      if (!picture.Image.convertToFormat(QImage::Format_ARGB32).save(path)) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
        return false;
      }
    }
  }
  // The call button's arrow is written once, outside the skins, into its own folder. If mkpath
  // fails, the save is not attempted.
  if (!folder.mkpath("skins/call") || !CallArrow().save(folder.filePath("skins/call/arrow.png"))) {
    std::fprintf(stderr, "make_art: cannot write the call button's arrow\n");
    return false;
  }
  return true;
}

struct TPicture {
  // File is relative to the output folder, and its suffix picks the format. Draw makes the
  // picture.
  const char* File;
  QImage (*Draw)();
};

// The Moon's round as an animation, checked by reading it back the way the player will.
bool WriteMoonOrbit(const QString& path) {
  // Twenty-four frames of 250 ms each, so the Moon takes six seconds to go round.
  constexpr int kSteps = 24;
  std::vector<art::TGifFrame> frames;
  for (int step = 0; step < kSteps; ++step) frames.push_back({MoonOrbitFrame(step, kSteps), 250});
  const QByteArray gif = art::EncodeGif(frames);
  QFile file(path);
  // A failure at any stage stops the checks at the first that fails. An empty result from
  // EncodeGif counts as a failure.
  if (gif.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size() || !file.flush()) {
    std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
    return false;
  }
  // The file is closed before the read-back so that QImageReader sees the complete file.
  file.close();
  QImageReader reader(path, "gif");
  // The file must read back with 24 frames at 300 × 200. Otherwise the run fails, even though the
  // file has already been written.
  if (reader.imageCount() != kSteps || reader.size() != frames.front().Image.size()) {
    std::fprintf(stderr, "make_art: %s does not read back as written\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object has to exist before any painting with fonts. Its constructor also
  // removes Qt's own options from argc and argv before the count is checked.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // mkpath(".") creates the output folder and any missing parents. It also returns true when the
  // folder already exists.
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "make_art: cannot make %s\n", argv[1]);
    return 1;
  }
  // The suffix decides the format: the splash and banner are JPEG, and everything else is PNG.
  const TPicture pictures[] = {
      {"splash.jpg", Splash},           {"banner.jpg", Banner},
      {"cell.png", PlantCell},          {"water_cycle.png", WaterCycle},
      {"solar_system.png", SolarSystem}, {"lab_tools.png", LabTools},
      {"water_states.png", WaterStates}, {"air.png", AirComposition},
      {"soil_layers.png", SoilLayers},  {"earth_layers.png", EarthLayers},
      {"moon_phases.png", MoonPhases},  {"plant_parts.png", PlantParts},
      {"food_chain.png", FoodChain},    {"mushroom.png", Mushroom},
      {"protection.png", Protection},   {"vertebrates.png", Vertebrates},
      {"icon_book.png", BookIcon},      {"icon_exam.png", ExamIcon},
  };
  for (const TPicture& picture : pictures) {
    const QString path = folder.filePath(picture.File);
    // Opaque pictures: JPEG keeps no alpha, and PNG files come out smaller without it.
    // Icons keep their transparent corners, so that they sit on any page colour.
    const bool icon = std::string_view(picture.File).starts_with("icon_");
    // Only names that start with "icon_" keep an alpha channel. Every other picture is flattened
    // to RGB32.
    const QImage image = picture.Draw().convertToFormat(icon ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // JPEG files are saved at quality 90. −1 leaves PNG at Qt's default.
    const int quality = path.endsWith(".jpg") ? 90 : -1;
    if (!image.save(path, nullptr, quality)) {
      std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  // Any failure ends the run with status 1, so later files such as the thumbnails and summaries
  // are not written.
  if (!WriteMoonOrbit(folder.filePath("moon_orbit.gif"))) return 1;
  // The start screen's facts show small pictures: they come as small files,
  // so that the first screen does not decode seven large ones to shrink them.
  for (const char* name : {"solar_system.png", "cell.png", "water_states.png", "air.png", "moon_phases.png"}) {
    // The thumbnails are read back from the PNG files written above, so they must come after that
    // loop. 360 × 260 becomes 150 × 108, nearly the same proportions.
    const QImage thumb = QImage(folder.filePath(name)).scaled(150, 108, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!thumb.save(folder.filePath(QString("thumb_") + name))) {
      std::fprintf(stderr, "make_art: cannot write the small %s\n", name);
      return 1;
    }
  }
  // The gallery of the planets chapter: thumbnails that fit its 52-pixel
  // frames, and its arrows in both states.
  for (const char* name : {"solar_system.png", "earth_layers.png", "moon_phases.png", "water_cycle.png", "soil_layers.png"}) {
    // Scaling by expanding fills the whole 48 × 48 square. A 360 × 260 figure becomes 66 × 48, and
    // its sides are cropped next.
    const QImage thumb = QImage(folder.filePath(name)).scaled(48, 48, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The crop is centred. For 66 × 48 it starts at x (66 − 48) / 2 = 9, y 0.
    const QImage square = thumb.copy((thumb.width() - 48) / 2, (thumb.height() - 48) / 2, 48, 48);
    if (!square.save(folder.filePath(QString("gal_") + name))) {
      std::fprintf(stderr, "make_art: cannot write the gallery's %s\n", name);
      return 1;
    }
  }
  // The four gallery arrows, next and previous, each in a usable and an unusable state.
  const struct {
    const char* File;
    bool Right, Usable;
  } arrows[] = {{"gal_next.png", true, true}, {"gal_next_off.png", true, false},
                {"gal_prev.png", false, true}, {"gal_prev_off.png", false, false}};
  for (const auto& arrow : arrows)
    if (!GalleryArrow(arrow.Right, arrow.Usable).save(folder.filePath(arrow.File))) {
      std::fprintf(stderr, "make_art: cannot write %s\n", arrow.File);
      return 1;
    }
  // The summary pages printed on double-sided sheets, one file a page, in a
  // folder of their own made afresh, so that no page of an earlier count stays.
  QDir summaryFolder(folder.filePath("summaries"));
  // Qt's removeRecursively returns true when the folder does not exist yet, so the first run gets
  // past this check and mkpath creates it.
  if (!summaryFolder.removeRecursively() || !folder.mkpath("summaries")) {
    std::fprintf(stderr, "make_art: cannot make the folder of the summary pages\n");
    return 1;
  }
  // 21 topics and 43 page files in all. Entries with nullptr get the sun-and-leaves panel on their
  // figure page.
  const TSummary summaries[] = {
      {"ch1s.jpg", "Глава 1. Природа и её изучение", 1, Banner},
      {"s01.jpg", "§ 1. Природа живая и неживая", 3, nullptr},
      {"s02.jpg", "§ 2. Как изучают природу", 2, LabTools},
      {"ch2s.jpg", "Глава 2. Вещества вокруг нас", 1, nullptr},
      {"s03.jpg", "§ 3. Тела и вещества", 2, WaterStates},
      {"s04.jpg", "§ 4. Вода и её свойства", 3, WaterCycle},
      {"s05.jpg", "§ 5. Воздух", 2, AirComposition},
      {"s06.jpg", "§ 6. Горные породы и почва", 2, SoilLayers},
      {"ch3s.jpg", "Глава 3. Земля и Вселенная", 1, SolarSystem},
      {"s07.jpg", "§ 7. Как устроена Земля", 2, EarthLayers},
      {"s08.jpg", "§ 8. Солнечная система", 3, SolarSystem},
      {"s09.jpg", "§ 9. Луна — спутник Земли", 2, MoonPhases},
      {"ch4s.jpg", "Глава 4. Живые организмы", 1, nullptr},
      {"s10.jpg", "§ 10. Клетка — основа жизни", 2, PlantCell},
      {"s11.jpg", "§ 11. Растения", 2, PlantParts},
      {"s12.jpg", "§ 12. Грибы и бактерии", 2, Mushroom},
      {"s13.jpg", "§ 13. Животные", 3, Vertebrates},
      {"ch5s.jpg", "Глава 5. Человек и природа", 1, nullptr},
      {"s14.jpg", "§ 14. Природные сообщества", 2, FoodChain},
      {"s15.jpg", "§ 15. Человек и охрана природы", 2, Protection},
      {"slovar.jpg", "Словарь природоведа", 4, nullptr},
  };
  for (const TSummary& summary : summaries)
    for (int page = 1; page <= summary.Pages; ++page) {
      // For example, "s01.jpg" with page 2 becomes "s01#2.jpg", matching the naming the File field
      // describes.
      const QString name = QString::fromUtf8(summary.File).replace(".jpg", QString("#%1.jpg").arg(page));
      // Summary pages are flattened to RGB32 and saved as JPEG at quality 85, lower than the
      // splash's 90.
      if (!SummaryPage(summary, page).convertToFormat(QImage::Format_RGB32).save(summaryFolder.filePath(name), nullptr, 85)) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(name));
        return 1;
      }
    }
  // nil.jpg sits in the output folder itself, not among the summaries, and shares their size and
  // quality.
  if (!EmptySlot().convertToFormat(QImage::Format_RGB32).save(folder.filePath("nil.jpg"), nullptr, 85)) {
    std::fprintf(stderr, "make_art: cannot write nil.jpg\n");
    return 1;
  }
  // The skins are written last. A failure there still returns 1, even though every other file is
  // already in place.
  if (!WriteSkinPictures(folder)) return 1;
  return 0;
}
