// make_icon FOLDER: draws the player's icon into FOLDER laid out as an icon
// theme: scalable/apps/NAME.svg, and NxN/apps/NAME.png for the sizes a desktop
// asks for. Both are made from one set of shapes, so the pictures cannot drift
// apart; run it with QT_QPA_PLATFORM=offscreen on a machine without a display.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

const char* const kName = "org.kvarnel.Kvarnel";
// The icon is drawn on a 256-unit square; every size is a scale of it.
constexpr double kCanvas = 256;
const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The player's greens, its page white and the bookmark's yellow.
const QColor kLightGreen(0x2A, 0x84, 0x66);
const QColor kDeepGreen(0x1F, 0x6B, 0x52);
const QColor kCover(0x17, 0x4F, 0x3D);
const QColor kPage(0xFB, 0xF8, 0xF1);
const QColor kLine(0xCF, 0xC7, 0xB3);
const QColor kRibbon(0xFF, 0xC8, 0x3D);

// One shape of the icon: filled (with a colour, or the background's
// gradient) or stroked with round ends.
struct TShape {
  QPainterPath Path;
  QColor Fill;
  bool Gradient = false;
  double StrokeWidth = 0;
};

QPainterPath Background() {
  QPainterPath path;
  path.addRoundedRect(16, 16, 224, 224, 48, 48);
  return path;
}

// A page of the open book, from the spine to its outer edge (dx < 0: the left page).
QPainterPath Page(double outer, double top, double bottom) {
  QPainterPath path;
  path.moveTo(128, top + 14);
  path.cubicTo(128 + (outer - 128) * 0.25, top, 128 + (outer - 128) * 0.7, top - 4, outer, top + 2);
  path.lineTo(outer, bottom);
  path.cubicTo(128 + (outer - 128) * 0.7, bottom - 6, 128 + (outer - 128) * 0.25, bottom - 2, 128, bottom + 12);
  path.closeSubpath();
  return path;
}

QPainterPath Line(double x1, double y1, double x2, double y2) {
  QPainterPath path;
  path.moveTo(x1, y1);
  path.quadTo((x1 + x2) / 2, (y1 + y2) / 2 - 3, x2, y2);
  return path;
}

std::vector<TShape> Shapes() {
  std::vector<TShape> shapes;
  shapes.push_back({Background(), {}, true});
  shapes.push_back({Page(38, 84, 192), kCover});
  shapes.push_back({Page(218, 84, 192), kCover});
  shapes.push_back({Page(50, 72, 178), kPage});
  shapes.push_back({Page(206, 72, 178), kPage});
  // Lines of text on the left page.
  for (int row = 0; row < 4; ++row) {
    const double y = 104 + row * 20;
    shapes.push_back({Line(66, y, row == 3 ? 96 : 114, y + 4), kLine, false, 7});
  }
  // The bookmark hanging over the right page's top edge.
  QPainterPath ribbon;
  ribbon.moveTo(174, 62);
  ribbon.lineTo(194, 62);
  ribbon.lineTo(194, 118);
  ribbon.lineTo(184, 108);
  ribbon.lineTo(174, 118);
  ribbon.closeSubpath();
  shapes.push_back({ribbon, kRibbon});
  // A tick on the right page: the textbook checks its answers.
  QPainterPath tick;
  tick.moveTo(144, 140);
  tick.lineTo(158, 154);
  tick.lineTo(186, 124);
  shapes.push_back({tick, kLightGreen, false, 11});
  return shapes;
}

QLinearGradient BackgroundGradient() {
  QLinearGradient gradient(0, 16, 0, 240);
  gradient.setColorAt(0, kLightGreen);
  gradient.setColorAt(1, kDeepGreen);
  return gradient;
}

QString Number(double value) { return QString::number(value, 'g', 6); }

// SVG path data of a path made of moves, lines and cubic curves.
QString PathData(const QPainterPath& path) {
  QString data;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    const QString point = Number(element.x) + " " + Number(element.y);
    if (element.isMoveTo()) data += "M" + point + " ";
    else if (element.isLineTo()) data += "L" + point + " ";
    else if (element.isCurveTo()) data += "C" + point + " ";
    else data += point + " ";
  }
  return data.trimmed();
}

QString SvgShape(const TShape& shape) {
  const QString data = "<path d=\"" + PathData(shape.Path) + "\"";
  if (shape.Gradient) return data + " fill=\"url(#background)\"/>\n";
  if (shape.StrokeWidth == 0) return data + " fill=\"" + shape.Fill.name() + "\"/>\n";
  return data + " fill=\"none\" stroke=\"" + shape.Fill.name() + "\" stroke-width=\"" + Number(shape.StrokeWidth) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

bool WriteSvg(const QString& fileName, const std::vector<TShape>& shapes) {
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      << "<defs><linearGradient id=\"background\" x1=\"0\" y1=\"16\" x2=\"0\" y2=\"240\" "
         "gradientUnits=\"userSpaceOnUse\">"
      << "<stop offset=\"0\" stop-color=\"" << kLightGreen.name() << "\"/>"
      << "<stop offset=\"1\" stop-color=\"" << kDeepGreen.name() << "\"/></linearGradient></defs>\n";
  for (const TShape& shape : shapes) out << SvgShape(shape);
  out << "</svg>\n";
  return out.status() == QTextStream::Ok;
}

QImage Draw(int size, const std::vector<TShape>& shapes) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / kCanvas, size / kCanvas);
  for (const TShape& shape : shapes) {
    if (shape.StrokeWidth > 0) {
      painter.strokePath(shape.Path, QPen(shape.Fill, shape.StrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      continue;
    }
    painter.fillPath(shape.Path, shape.Gradient ? QBrush(BackgroundGradient()) : QBrush(shape.Fill));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const std::vector<TShape> shapes = Shapes();
  const QString name = QString::fromLatin1(kName);
  bool written = QDir().mkpath(folder + "/scalable/apps") &&
                 WriteSvg(folder + "/scalable/apps/" + name + ".svg", shapes);
  for (const int size : kSizes) {
    const QString sized = folder + QString("/%1x%1/apps").arg(size);
    written = written && QDir().mkpath(sized) && Draw(size, shapes).save(sized + "/" + name + ".png");
  }
  if (!written) {
    std::fprintf(stderr, "make_icon: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
