// What a long image gallery costs: a list of 200 thumbnails loaded and the
// strip drawn on a shown window, and one step along it (the strip generated,
// loaded and drawn again with the next entry framed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "OffscreenHost.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "viewers/skListImg.h"

namespace {

constexpr int kEntries = 200;

struct THost {
  const std::string folder = kv::test::StartOffscreenHost();  // the application before any widget
  kv::TSkForm form;
  kv::TSkStract* stract = nullptr;
  kv::TListImg* gallery = nullptr;
  THost() {
    std::string list;
    for (int i = 0; i < kEntries; ++i) {
      const std::string n = std::to_string(i);
      QImage thumb(48, 48, QImage::Format_RGB32);
      thumb.fill(QColor::fromHsv(i * 360 / kEntries, 160, 220));
      thumb.save(QString::fromStdString(folder + "t" + n + ".png"));
      list += "t" + n + ".png=p" + n + ".png;Picture " + n + "\r\n";
    }
    kv::test::WriteHostFile(folder + "list.txt", list);
    kv::test::WriteHostFile(folder + "d.txt", "[main]\r\ntype=form\r\nwidth=1000\r\nheight=200\r\n"
                            "[strip]\r\ntype=list_img\r\nalign=client\r\nscroll=1\r\naction=show\r\n"
                            "prev_gif=t0.png*t1.png\r\nnext_gif=t2.png*t3.png\r\n");
    form.show();
    stract = new kv::TSkStract(&form, "d.txt");
    stract->Build();
    gallery = qobject_cast<kv::TListImg*>(stract->GetControl("strip"));
  }
};

THost& Host() {
  static THost* host = new THost;
  return *host;
}

void LoadAndDrawAGalleryOf200(benchmark::State& state) {
  kv::TListImg* gallery = Host().gallery;
  for (auto _ : state) {
    gallery->LoadList("list.txt");
    QApplication::processEvents();
    benchmark::DoNotOptimize(gallery->grab());  // painted, pictures and all
  }
  if (gallery->Strip().Count() != kEntries) state.SkipWithError("the list did not load");
}
BENCHMARK(LoadAndDrawAGalleryOf200)->Unit(benchmark::kMillisecond);

void StepAlongAGalleryOf200(benchmark::State& state) {
  kv::TListImg* gallery = Host().gallery;
  if (gallery->Strip().Count() == 0) gallery->LoadList("list.txt");
  int turn = 0;
  for (auto _ : state) {
    gallery->FollowLink((turn ^= 1) ? "$next" : "$prev");
    QApplication::processEvents();
    benchmark::DoNotOptimize(gallery->grab());
  }
}
BENCHMARK(StepAlongAGalleryOf200)->Unit(benchmark::kMillisecond);

}  // namespace
