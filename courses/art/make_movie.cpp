// make_movie FOLDER: writes the demo course's Flash movie, water_cycle.swf,
// into FOLDER: six seconds of the water cycle, round and round, with a button
// that asks the textbook for the topic it illustrates. Figures and letters
// are drawn with Qt's paths and written as the movie's own filled shapes, so
// the movie needs no font. Run it with QT_QPA_PLATFORM=offscreen.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "flash/SwfWriter.h"

namespace {

using kv::TRgba;
using kv::TSwfMatrix;

constexpr int kWidth = 640, kHeight = 400;
constexpr double kFrameRate = 20;
constexpr int kFrames = 360;  // eighteen seconds: time to read each stage's text
constexpr double kPi = 3.14159265358979323846;

// The course's palette.
constexpr TRgba kSkyTop{0x7E, 0xC8, 0xEE}, kSky{0x8F, 0xD3, 0xF0}, kSkyLow{0xA6, 0xDD, 0xF4}, kHaze{0xC4, 0xE9, 0xF7};
constexpr TRgba kSea{0x2E, 0x86, 0xC1}, kFoam{0xD6, 0xEE, 0xFA, 200}, kRiver{0x3C, 0x9B, 0xD8};
constexpr TRgba kLeafGreen{0x4C, 0xA6, 0x4C}, kFreshGreen{0x8B, 0xC3, 0x4A}, kRock{0x7A, 0x8B, 0x6F};
constexpr TRgba kSnow{0xFB, 0xF8, 0xF1};
constexpr TRgba kSunYellow{0xFF, 0xC8, 0x3D}, kSunLight{0xFF, 0xE0, 0x70};
constexpr TRgba kCloud{0xFF, 0xFF, 0xFF, 245}, kCloudShade{0xB8, 0xC7, 0xD3, 200}, kVapour{0xFF, 0xFF, 0xFF, 150};
constexpr TRgba kDrop{0x1F, 0x6F, 0xB8};
constexpr TRgba kArrow{0x1B, 0x4F, 0x72, 190}, kInk{0x23, 0x3D, 0x33}, kDeepGreen{0x1F, 0x6B, 0x52};
constexpr TRgba kWarmWhite{0xFB, 0xF8, 0xF1}, kButtonOver{0xFF, 0xF1, 0xC2}, kButtonDown{0xF2, 0xDF, 0x9E};

// A path's outline in twips. Overlapping parts (an arrow's head on its
// shaft) are merged first, the letters' holes kept, so that the movie's
// even-odd fill draws what Qt would.
std::vector<kv::TSwfOutline> Outlines(QPainterPath path) {
  std::vector<kv::TSwfOutline> outlines;
  path.setFillRule(Qt::WindingFill);
  for (const QPolygonF& polygon : path.simplified().toSubpathPolygons()) {
    kv::TSwfOutline outline;
    for (const QPointF& point : polygon) {
      const kv::TTwipPoint twips{static_cast<int>(std::lround(point.x() * 20)), static_cast<int>(std::lround(point.y() * 20))};
      if (outline.empty() || outline.back().X != twips.X || outline.back().Y != twips.Y) outline.push_back(twips);
    }
    if (outline.size() >= 3) outlines.push_back(std::move(outline));
  }
  return outlines;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

QPainterPath Ellipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

QFont Font(int pixelSize, bool bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Letters as outlines, their baseline starting at `at`.
QPainterPath Text(const QString& text, QPointF at, int pixelSize, bool bold = true) {
  QPainterPath path;
  path.addText(at, Font(pixelSize, bold), text);
  return path;
}

// A thick curve from `from` through two control points to `to`, with a head at `to`.
QPainterPath Arrow(QPointF from, QPointF c1, QPointF c2, QPointF to, double width) {
  QPainterPath line(from);
  line.cubicTo(c1, c2, to);
  // The shaft stops short of the tip, where the head begins.
  const double head = width * 3;
  const double shaftEnd = line.percentAtLength(std::max(0.0, line.length() - head * 0.8));
  QPainterPath shaft(from);
  shaft.cubicTo(c1, c2, line.pointAtPercent(shaftEnd));
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  QPainterPath arrow = stroker.createStroke(shaft);
  const double angle = -line.angleAtPercent(1) * kPi / 180;
  const QPointF along(std::cos(angle), std::sin(angle)), across(-along.y(), along.x());
  arrow.addPath(Polygon({to, to - along * head + across * head * 0.6, to - along * head - across * head * 0.6}));
  return arrow;
}

QPainterPath Cloud() {
  QPainterPath cloud = Ellipse({-38, 4}, 30, 22);
  cloud = cloud.united(Ellipse({0, -12}, 38, 32));
  cloud = cloud.united(Ellipse({40, 4}, 28, 20));
  QPainterPath base;
  base.addRoundedRect(-66, 0, 132, 24, 12, 12);
  return cloud.united(base);
}

QPainterPath Drop() {
  QPainterPath drop(QPointF(0, -9));
  drop.cubicTo(QPointF(1, -4), QPointF(5, 0), QPointF(5, 3));
  drop.cubicTo(QPointF(5, 6.5), QPointF(2.5, 8), QPointF(0, 8));
  drop.cubicTo(QPointF(-2.5, 8), QPointF(-5, 6.5), QPointF(-5, 3));
  drop.cubicTo(QPointF(-5, 0), QPointF(-1, -4), QPointF(0, -9));
  return drop;
}

// A wisp of rising vapour: a wavy stroke.
QPainterPath Wisp() {
  QPainterPath wisp(QPointF(0, 20));
  wisp.cubicTo(QPointF(-9, 10), QPointF(9, 0), QPointF(0, -10));
  wisp.cubicTo(QPointF(-7, -16), QPointF(5, -22), QPointF(0, -28));
  QPainterPathStroker stroker;
  stroker.setWidth(5);
  stroker.setCapStyle(Qt::RoundCap);
  return stroker.createStroke(wisp);
}

QPainterPath Waves() {
  QPainterPath waves;
  QPainterPathStroker stroker;
  stroker.setWidth(2.5);
  stroker.setCapStyle(Qt::RoundCap);
  const QPointF starts[] = {{30, 318}, {120, 334}, {60, 352}, {210, 322}, {170, 362}, {250, 346}};
  for (const QPointF& start : starts) {
    QPainterPath wave(start);
    wave.quadTo(start + QPointF(8, -5), start + QPointF(16, 0));
    wave.quadTo(start + QPointF(24, 5), start + QPointF(32, 0));
    waves.addPath(stroker.createStroke(wave));
  }
  return waves;
}

// The ground under the rain at x: the hill and the mountain's slope.
double GroundAt(double x) {
  if (x < 470) return 300 - (x - 390) * 110 / 80;
  return 190 - (x - 470);
}

TSwfMatrix Scaled(double scale, double x, double y) {
  return {scale, scale, 0, 0, static_cast<int>(std::lround(x * 20)), static_cast<int>(std::lround(y * 20))};
}

TSwfMatrix Rotated(double degrees, double x, double y) {
  const double angle = degrees * kPi / 180;
  return {std::cos(angle), std::cos(angle), std::sin(angle), -std::sin(angle), static_cast<int>(std::lround(x * 20)),
          static_cast<int>(std::lround(y * 20))};
}

TSwfMatrix At(double x, double y) { return Scaled(1, x, y); }

// Defines shapes one colour each and stacks them from the back to the front.
class TStage {
 public:
  explicit TStage(kv::TSwfWriter& movie) : Movie(movie) {}
  int Define(const QPainterPath& path, TRgba fill) {
    Movie.DefineShape(NextId, fill, Outlines(path));
    return NextId++;
  }
  int NewId() { return NextId++; }
  // The next depth up, for something that moves.
  int Depth() { return NextDepth++; }
  // Something that stays where it is drawn, from the first frame on.
  void Still(const QPainterPath& path, TRgba fill) { Movie.PlaceObject(Define(path, fill), Depth()); }
  kv::TSwfWriter& Movie;

 private:
  int NextId = 1, NextDepth = 1;
};

void Sky(TStage& stage) {
  const TRgba bands[] = {kSkyTop, kSky, kSkyLow, kHaze};
  for (int i = 0; i < 4; ++i) {
    QPainterPath band;
    band.addRect(0, i * 80, kWidth, i == 3 ? kHeight - 240 : 80);
    stage.Still(band, bands[i]);
  }
}

void Land(TStage& stage) {
  QPainterPath hills(QPointF(300, kHeight));
  hills.lineTo(330, 300);
  hills.cubicTo(400, 280, 520, 300, kWidth, 276);
  hills.lineTo(kWidth, kHeight);
  hills.closeSubpath();
  stage.Still(hills, kLeafGreen);
  stage.Still(Polygon({{390, 300}, {470, 190}, {520, 140}, {575, 196}, {kWidth, 240}, {kWidth, 292}}), kRock);
  stage.Still(Polygon({{497, 163}, {520, 140}, {545, 166}, {532, 174}, {520, 164}, {508, 176}}), kSnow);
  QPainterPath meadow(QPointF(345, 330));
  meadow.cubicTo(420, 300, 560, 320, kWidth, 300);
  meadow.lineTo(kWidth, kHeight);
  meadow.lineTo(320, kHeight);
  meadow.closeSubpath();
  stage.Still(meadow, kFreshGreen);
  QPainterPath riverLine(QPointF(478, 262));
  riverLine.cubicTo(QPointF(470, 300), QPointF(420, 300), QPointF(400, 330));
  riverLine.cubicTo(QPointF(385, 352), QPointF(350, 350), QPointF(320, 352));
  QPainterPathStroker river;
  river.setWidth(9);
  river.setCapStyle(Qt::RoundCap);
  stage.Still(river.createStroke(riverLine), kRiver);
  stage.Still(Polygon({{0, 300}, {330, 300}, {350, 350}, {330, kHeight}, {0, kHeight}}), kSea);
}

QPainterPath SunRays() {
  QPainterPath rays;
  for (int i = 0; i < 12; ++i) {
    const double angle = i * kPi / 6, spread = 0.13;
    auto point = [](double radius, double a) { return QPointF(radius * std::cos(a), radius * std::sin(a)); };
    rays.addPath(Polygon({point(40, angle - spread), point(60, angle), point(40, angle + spread)}));
  }
  return rays;
}

void Captions(TStage& stage) {
  QPainterPath arrows;
  arrows.addPath(Arrow({150, 292}, {128, 250}, {170, 210}, {146, 166}, 5));  // evaporation
  arrows.addPath(Arrow({215, 62}, {280, 40}, {360, 40}, {420, 62}, 5));      // the wind carries the cloud
  arrows.addPath(Arrow({372, 150}, {366, 180}, {378, 210}, {372, 240}, 5));  // rain falls
  arrows.addPath(Arrow({600, 330}, {540, 360}, {470, 372}, {400, 372}, 5));  // rivers run to the sea
  stage.Still(arrows, kArrow);

  QPainterPath labels;
  labels.addPath(Text(QStringLiteral("Испарение"), {40, 160}, 15));
  labels.addPath(Text(QStringLiteral("Конденсация"), {252, 30}, 15));
  labels.addPath(Text(QStringLiteral("Осадки"), {300, 200}, 15));
  labels.addPath(Text(QStringLiteral("Сток"), {545, 392}, 15));
  labels.addPath(Text(QStringLiteral("Круговорот воды в природе"), {430, 30}, 13, false));
  stage.Still(labels, kInk);
}

// A button whose release asks the window for the teacher's spoken story.
void Button(TStage& stage) {
  const QRectF box(14, 356, 292, 34);
  QPainterPath border, inside;
  border.addRoundedRect(box, 10, 10);
  inside.addRoundedRect(box.adjusted(2, 2, -2, -2), 8, 8);
  const int frame = stage.Define(border, kDeepGreen);
  const int up = stage.Define(inside, kWarmWhite), over = stage.Define(inside, kButtonOver);
  const int down = stage.Define(inside, kButtonDown);
  const QString caption = QStringLiteral("Послушать рассказ учителя");
  const QFontMetricsF metrics(Font(14, true));
  const QPointF baseline(box.center().x() - metrics.horizontalAdvance(caption) / 2,
                         box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
  const int text = stage.Define(Text(caption, baseline, 14), kDeepGreen);

  kv::TSwfActions click;
  click.FsCommand("media_load", "demo_story*sounds\\water_story.wav");
  const int button = stage.NewId();
  // The frame, one colour, is also the area that takes the click.
  stage.Movie.DefineButton(button,
                           {{frame, 1, true, true, true, true, {}},
                            {up, 2, true, false, false, false, {}},
                            {over, 2, false, true, false, false, {}},
                            {down, 2, false, false, true, false, {}},
                            {text, 3, true, true, true, false, {}}},
                           click);
  stage.Movie.PlaceObject(button, stage.Depth());
}

struct TCloudState {
  double X, Scale;
  bool Raining;
};

// The cloud forms over the sea, drifts to the hills, rains and thins out.
// The stages of the round, by their first frames; each tells the window beside
// the movie to show the page about it.
constexpr int kStageFrames[] = {0, 90, 210, 315};

TCloudState CloudAt(int frame) {
  constexpr double kSeaX = 190, kHillX = 430;
  const double f = frame;
  if (frame < kStageFrames[1]) return {kSeaX, 0.3 + 0.7 * f / kStageFrames[1], false};
  if (frame < kStageFrames[2])
    return {kSeaX + (kHillX - kSeaX) * (f - kStageFrames[1]) / (kStageFrames[2] - kStageFrames[1]), 1, false};
  if (frame < kStageFrames[3]) return {kHillX, 1, true};
  return {kHillX, 1 - 0.7 * (f - kStageFrames[3]) / (kFrames - kStageFrames[3]), false};
}

// What moves: a character and the depth it moves at.
struct TActor {
  int Id, Depth;
};

void Animate(TStage& stage) {
  constexpr int kWisps = 3, kDrops = 8;
  constexpr double kCloudY = 112, kSunX = 76, kSunY = 72;
  kv::TSwfWriter& movie = stage.Movie;
  Sky(stage);
  const TActor rays{stage.Define(SunRays(), kSunLight), stage.Depth()};
  movie.PlaceObject(stage.Define(Ellipse({0, 0}, 34, 34), kSunYellow), stage.Depth(), At(kSunX, kSunY));
  Land(stage);
  const TActor waves{stage.Define(Waves(), kFoam), stage.Depth()};
  const int wisp = stage.Define(Wisp(), kVapour);
  std::vector<int> wispDepths, dropDepths;
  for (int i = 0; i < kWisps; ++i) wispDepths.push_back(stage.Depth());
  const TActor shade{stage.Define(Cloud(), kCloudShade), stage.Depth()};
  const TActor cloud{stage.Define(Cloud(), kCloud), stage.Depth()};
  const int drop = stage.Define(Drop(), kDrop);
  for (int i = 0; i < kDrops; ++i) dropDepths.push_back(stage.Depth());
  Captions(stage);
  Button(stage);

  const TSwfMatrix hidden = At(-100, -100);
  for (int frame = 0; frame < kFrames; ++frame) {
    const double turn = static_cast<double>(frame) / kFrames;
    auto show = [&](int id, int depth, const TSwfMatrix& matrix) {
      if (frame == 0) movie.PlaceObject(id, depth, matrix);
      else movie.MoveObject(depth, matrix);
    };
    // Twelve rays turn by three rays' spacing in a round, so the loop is seamless.
    show(rays.Id, rays.Depth, Rotated(90 * turn, kSunX, kSunY));
    show(waves.Id, waves.Depth, At(0, 2 * std::sin(12 * kPi * turn)));
    for (int i = 0; i < kWisps; ++i) {
      const double rise = std::fmod(turn * 9 + static_cast<double>(i) / kWisps, 1.0);
      show(wisp, wispDepths[i], Scaled(1 - 0.4 * rise, 80 + 60 * i, 290 - 110 * rise));
    }
    const TCloudState state = CloudAt(frame);
    show(shade.Id, shade.Depth, Scaled(state.Scale, state.X + 5, kCloudY + 6));
    show(cloud.Id, cloud.Depth, Scaled(state.Scale, state.X, kCloudY));
    for (int i = 0; i < kDrops; ++i) {
      const double x = state.X - 42 + i * 12;
      const double top = kCloudY + 30, fall = GroundAt(x) - 8 - top;
      const double y = top + std::fmod((frame * 9.0) + i * 37.0, fall);
      show(drop, dropDepths[i], state.Raining ? At(x, y) : hidden);
    }
    for (int stage = 0; stage < 4; ++stage)
      if (frame == kStageFrames[stage]) {
        kv::TSwfActions say;
        say.FsCommand("html_load", "demo_text*content\\movies\\water_" + std::to_string(stage + 1) + ".htm");
        movie.DoAction(say);
      }
    movie.ShowFrame();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_movie FOLDER\n");
    return 2;
  }
  kv::TSwfWriter movie(8, kWidth, kHeight, kFrameRate);
  movie.FileAttributes(false);
  movie.BackgroundColor(kSky);
  TStage stage(movie);
  Animate(stage);
  const kv::TBytes file = movie.Finish(kv::TSwfPacking::Zlib);
  const std::string path = std::string(argv[1]) + "/water_cycle.swf";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (out.flush()) return 0;
  std::fprintf(stderr, "make_movie: cannot write %s\n", path.c_str());
  return 1;
}
