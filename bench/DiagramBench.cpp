// What a long bar diagram costs: a data file of 1,000 name=value lines loaded
// and the whole diagram drawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <string>

#include "OffscreenHost.h"
#include "controls/skDiagram.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"

namespace {

// Number of bars written to the data file, and the count the check after the timed loop expects
// back from the diagram.
constexpr int kBars = 1000;

// Built once: starts the offscreen host, writes the data and description files, shows the form,
// then builds the description so the chart control exists.
struct THost {
  const std::string folder = kv::test::StartOffscreenHost();  // the application before any widget
  kv::TSkForm form;
  kv::TSkStract* stract = nullptr;
  kv::TskDiagram* diagram = nullptr;
  THost() {
    std::string data;
    // Each line is "Bar i=value,5" with value i % 97, so i = 200 gives "Bar 200=6,5"; values
    // repeat every 97 bars.
    for (int i = 0; i < kBars; ++i) data += "Bar " + std::to_string(i) + "=" + std::to_string(i % 97) + ",5\r\n";
    kv::test::WriteHostFile(folder + "bars.txt", data);
    kv::test::WriteHostFile(folder + "d.txt", "[main]\r\ntype=form\r\nwidth=600\r\nheight=400\r\n"
                                              "[chart]\r\ntype=diagram\r\nleft=0\r\ntop=0\r\nwidth=500\r\n");
    form.show();
    stract = new kv::TSkStract(&form, "d.txt");
    stract->Build();
    // qobject_cast yields null if the "chart" control is not a TskDiagram.
    diagram = qobject_cast<kv::TskDiagram*>(stract->GetControl("chart"));
  }
};

THost& Host() {
  // Created on first use and kept for the whole process, so every benchmark shares one window.
  static THost* host = new THost;
  return *host;
}

void LoadAndDrawADiagramOf1000(benchmark::State& state) {
  kv::TskDiagram* diagram = Host().diagram;
  for (auto _ : state) {
    diagram->LoadFile("bars.txt");
    QApplication::processEvents();
    benchmark::DoNotOptimize(diagram->grab());  // every bar painted
  }
  // Checked after the loop, outside the timing.
  if (diagram->Bars().size() != kBars) state.SkipWithError("the data did not load");
}
BENCHMARK(LoadAndDrawADiagramOf1000)->Unit(benchmark::kMillisecond);

}  // namespace
