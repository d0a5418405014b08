// The page list: pages arriving from many partners (each finds its partner row and, while rows
// without an ID exist, fills them in by job number), and a partner's view drawn from a long
// page stack.
#include <benchmark/benchmark.h>

#include <memory>

#include "QuietPickListWindow.h"
#include "TempDir.h"
#include "pages/PageForm.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

struct TBenchPages {
  TBenchPages() : hive(dir.File("registry.reg")), settings(hive), data(folder, ui, loop) {}
  std::unique_ptr<TPageForm> Open() {
    return std::make_unique<TPageForm>(settings, loop, data, main);
  }
  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  TPickData data;
  test::TQuietPickListWindow main;
};

std::string IdOf(int partner) {
  char id[16];
  std::snprintf(id, sizeof id, "ABC%05d", partner);
  return id;
}

// `range(0)` pages from 100 partners; with `range(1)` every tenth page comes without an ID.
void BM_PageListDrawLine(benchmark::State& state) {
  TBenchPages bench;
  const int pages = static_cast<int>(state.range(0));
  const bool withoutIDs = state.range(1) != 0;
  const std::string message(60, 'm');
  for (auto _ : state) {
    std::unique_ptr<TPageForm> form = bench.Open();
    for (int i = 0; i < pages; ++i) {
      const int partner = i % 100;
      const std::string job = std::to_string(partner + 1);
      form->DrawLine(job, withoutIDs && i % 10 == 0 ? "" : IdOf(partner), message, "handle");
    }
    benchmark::DoNotOptimize(form->RowsWithoutID());
  }
  state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_PageListDrawLine)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_PageListShowPartner(benchmark::State& state) {
  TBenchPages bench;
  std::unique_ptr<TPageForm> form = bench.Open();
  const int pages = static_cast<int>(state.range(0));
  for (int i = 0; i < pages; ++i)
    form->DrawLine(std::to_string(i % 100 + 1), IdOf(i % 100), "m", "h");
  int partner = 0;
  for (auto _ : state) {
    form->DrawIDPage(IdOf(partner++ % 100));
    benchmark::DoNotOptimize(form->PageList().RowCount());
  }
}
BENCHMARK(BM_PageListShowPartner)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvel
