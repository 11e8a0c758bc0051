// What a long contents tree costs: loading an item file of 100,000 items into
// a tree on a shown window, and tree_go on it (the item found by its argument
// and selected).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "OffscreenHost.h"
#include "controls/skTree.h"
#include "form/skForm.h"
#include "interpreter/skUseStract.h"

namespace {

constexpr int kChapters = 1000;
constexpr int kTopics = 10;
constexpr int kPages = 9;  // 1,000 + 10,000 + 90,000 items

std::string ItemFile() {
  std::string text;
  for (int c = 0; c < kChapters; ++c) {
    text += "Chapter " + std::to_string(c) + "\r\n";
    for (int t = 0; t < kTopics; ++t) {
      const std::string topic = std::to_string(c) + "_" + std::to_string(t);
      text += "\tTopic " + topic + ";content\\t" + topic + ".htm\r\n";
      for (int p = 0; p < kPages; ++p)
        text += "\t\tPage " + std::to_string(p) + ";content\\t" + topic + "_" + std::to_string(p) + ".htm\r\n";
    }
  }
  return text;
}

struct THost {
  const std::string folder = kv::test::StartOffscreenHost();  // the application before any widget
  kv::TSkForm form;
  kv::TSkStract* stract = nullptr;
  THost() {
    kv::test::WriteHostFile(folder + "items.txt", ItemFile());
    kv::test::WriteHostFile(folder + "d.txt", "[main]\r\ntype=form\r\nwidth=800\r\nheight=600\r\n"
                            "[tree]\r\ntype=tree\r\nalign=left\r\nwidth=300\r\naction=show\r\n");
    form.show();
    stract = new kv::TSkStract(&form, "d.txt");
    stract->Build();
  }
};

THost& Host() {
  static THost* host = new THost;
  return *host;
}

void LoadTreeOf100000Items(benchmark::State& state) {
  kv::TSkTree* tree = Host().stract->GetTree("tree");
  for (auto _ : state) {
    tree->LoadItems("items.txt");
    QApplication::processEvents();  // the tree lays itself out and paints
    benchmark::DoNotOptimize(tree->topLevelItemCount());
  }
}
BENCHMARK(LoadTreeOf100000Items)->Unit(benchmark::kMillisecond);

// Items near the end, so the search by argument runs through nearly every record.
void TreeGoOn100000Items(benchmark::State& state) {
  kv::TSkStract& stract = *Host().stract;
  kv::TSkTree* tree = stract.GetTree("tree");
  if (tree->topLevelItemCount() == 0) tree->LoadItems("items.txt");
  const std::string commands[] = {"tree_go*tree*content\\T999_9_8.htm", "tree_go*tree*content\\t999_8_7.htm"};
  int turn = 0;
  for (auto _ : state) {
    stract.RunCommandString(commands[turn ^= 1]);
    QApplication::processEvents();
  }
  if (tree->currentItem() == nullptr) state.SkipWithError("tree_go found nothing");
}
BENCHMARK(TreeGoOn100000Items)->Unit(benchmark::kMillisecond);

}  // namespace
