// Switching the player's look with the demo course open: the main window
// with its three pages built (the tutor screen showing a page) and the search
// window, each switch ending once every open window has been drawn again in
// the new look.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "OffscreenHost.h"
#include "app/uMain.h"
#include "interpreter/PlayerLook.h"
#include "interpreter/skUseStract.h"

namespace {

kv::TfrmMain& Window() {
  static kv::TfrmMain* window = [] {
    kv::test::StartOffscreenHost();
    kv::SetProgramFolder(KV_DEMO_COURSE);
    kv::SetPlayerLook(kv::kDefaultLook);
    auto* main = new kv::TfrmMain;
    main->resize(1000, 660);
    main->show();
    main->StractMain()->RunCommandString("show_teor");
    main->StractShow()->RunCommandString("info*2");
    main->StractShow()->RunCommandString("go_to_find");
    QApplication::processEvents();
    return main;
  }();
  return *window;
}

void SwitchTheLookOfEveryOpenWindow(benchmark::State& state) {
  Window();
  const char* looks[] = {kv::kDarkLook, kv::kContrastLook, kv::kDefaultLook};
  int windows = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    kv::SetPlayerLook(looks[next++ % 3]);
    windows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) {
        window->grab();
        ++windows;
      }
  }
  state.counters["windows"] = windows;
  state.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());
}
BENCHMARK(SwitchTheLookOfEveryOpenWindow)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
