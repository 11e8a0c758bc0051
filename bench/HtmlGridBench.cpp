// What a large HTML table costs: a table file of 1,000 rows of 20 cells read
// through the pack and shown, drawn, in an html_grid on a shown window, for
// the first time and again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "OffscreenHost.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"
#include "viewers/skHtmlGrid.h"

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 20;

struct THost {
  const std::string folder = kv::test::StartOffscreenHost();  // the application before any widget
  kv::TSkForm form;
  kv::TSkStract* stract = nullptr;
  kv::TskHtmlGrid* grid = nullptr;
  THost() {
    std::string table = std::to_string(kRows) + "#" + std::to_string(kColumns) + "\r\n";
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) table += "r" + std::to_string(r) + " c" + std::to_string(c) + "\r\n";
    kv::test::WriteHostFile(folder + "table.txt", table);
    kv::test::WriteHostFile(folder + "d.txt", "[main]\r\ntype=form\r\nwidth=1000\r\nheight=700\r\n"
                            "[table]\r\ntype=html_grid\r\nalign=client\r\ncolor_noteven=#E8F0FF\r\n");
    form.show();
    stract = new kv::TSkStract(&form, "d.txt");
    stract->Build();
    grid = qobject_cast<kv::TskHtmlGrid*>(stract->GetControl("table"));
  }
};

THost& Host() {
  static THost* host = new THost;
  return *host;
}

// A view that shows nothing yet, as when a window with a table opens.
void LoadAndDrawATableOf1000By20(benchmark::State& state) {
  kv::TskHtmlGrid* built = Host().grid;
  for (auto _ : state) {
    state.PauseTiming();
    auto* grid = new kv::TskHtmlGrid(&Host().form);
    grid->setGeometry(built->geometry());
    grid->show();
    grid->SetAutoRender(true);
    QApplication::processEvents();
    state.ResumeTiming();
    grid->LoadTable("table.txt");
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid->grab());  // painted
    state.PauseTiming();
    delete grid;
    state.ResumeTiming();
  }
}
BENCHMARK(LoadAndDrawATableOf1000By20)->Unit(benchmark::kMillisecond);

// The table read again into the view that shows it.
void ReloadATableOf1000By20(benchmark::State& state) {
  kv::TskHtmlGrid* grid = Host().grid;
  for (auto _ : state) {
    grid->LoadTable("table.txt");
    QApplication::processEvents();
    benchmark::DoNotOptimize(grid->grab());
  }
  if (grid->Model().RowCount() != kRows) state.SkipWithError("the table did not load");
}
BENCHMARK(ReloadATableOf1000By20)->Unit(benchmark::kMillisecond);

}  // namespace
