// What a large photograph costs: a 4000 x 3000 JPEG opened in the
// enlarged-picture window (read, decoded, laid out and drawn) against
// QImageReader decoding the same file, and the image control resampling it
// to fit a 1920 x 1080 work area.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <string>

#include "OffscreenHost.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "viewers/skImage.h"
#include "viewers/uViewPic.h"

namespace {

// A picture with the detail of a photograph, so that JPEG has work to do.
std::string PhotoJpeg() {
  QImage photo(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient sky(0, 0, 0, 3000);
  sky.setColorAt(0, QColor(90, 150, 220));
  sky.setColorAt(1, QColor(60, 120, 60));
  painter.fillRect(photo.rect(), sky);
  QRandomGenerator random(7);
  for (int i = 0; i < 4000; ++i) {
    painter.setBrush(QColor::fromHsv(random.bounded(360), 120 + random.bounded(100), 100 + random.bounded(150)));
    painter.drawEllipse(random.bounded(4000), random.bounded(3000), 20 + random.bounded(120), 20 + random.bounded(120));
  }
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPEG", 90);
  return bytes.toStdString();
}

struct THost {
  const std::string folder = kv::test::StartOffscreenHost();
  kv::TSkForm form;
  kv::TSkStract* stract = nullptr;
  kv::TSkImage* image = nullptr;
  QWidget* area = nullptr;
  THost() {
    kv::test::WriteHostFile(folder + "photo.jpg", PhotoJpeg());
    kv::test::WriteHostFile(folder + "d.txt", "[main]\r\ntype=form\r\nwidth=1940\r\nheight=1100\r\n"
                            "[area]\r\ntype=panel\r\nleft=0\r\ntop=0\r\nwidth=1920\r\nheight=1080\r\n"
                            "[photo]\r\ntype=image\r\nmaster=area\r\nscale=1\r\n");
    form.show();
    stract = new kv::TSkStract(&form, "d.txt");
    stract->Build();
    image = qobject_cast<kv::TSkImage*>(stract->GetControl("photo"));
    area = qobject_cast<QWidget*>(stract->GetControl("area"));
    QApplication::processEvents();  // shown: a hidden panel's size changes are not told until it shows
  }
};

THost& Host() {
  static THost* host = new THost;
  return *host;
}

void ReferenceDecodeWithQImageReader(benchmark::State& state) {
  const QString file = QString::fromStdString(Host().folder + "photo.jpg");
  for (auto _ : state) {
    QImageReader reader(file);
    benchmark::DoNotOptimize(reader.read());
  }
}
BENCHMARK(ReferenceDecodeWithQImageReader)->Unit(benchmark::kMillisecond);

void OpenInThePictureWindow(benchmark::State& state) {
  Host();
  for (auto _ : state) {
    kv::TfrmViewPic window;
    if (!window.PreparePicture("", "photo.jpg")) state.SkipWithError("the picture did not open");
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());  // drawn, as the reader first sees it
  }
}
BENCHMARK(OpenInThePictureWindow)->Unit(benchmark::kMillisecond);

// The work area changes height by a pixel each turn (the photograph's fit
// is set by the height), so that every turn resamples it as read to a new size.
void FitToA1920x1080WorkArea(benchmark::State& state) {
  THost& host = Host();
  host.image->LoadPicture("photo.jpg");
  int turn = 0;
  for (auto _ : state) host.area->resize(1920, 1080 - (turn ^= 1));
  if (host.image->Shown().height() < 1079) state.SkipWithError("the photograph was not fitted");
}
BENCHMARK(FitToA1920x1080WorkArea)->Unit(benchmark::kMillisecond);

}  // namespace
