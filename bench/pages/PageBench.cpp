// The page list: pages arriving from many partners (each finds its partner row and, while rows
// without an ID exist, fills them in by job number), and a partner's view drawn from a long
// page stack. The page queue: who answers against few and many held pages.
#include <benchmark/benchmark.h>

#include <memory>

#include "QuietPickListWindow.h"
#include "TempDir.h"
#include "pages/PageForm.h"
#include "pages/PageQueue.h"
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

// The input window's send path, the page log and the page list, doing nothing.
class TQuietPageSinks : public IPageSendPath, public IChatLog, public IPageList {
 public:
  void AddHistory(const std::string&) override {}
  void SendLine(const std::string&) override {}
  int CurrentChannel() const override { return 3; }
  void SetWhoReplyWindow(int) override {}
  void EtcViewerAddLine(const std::string&, int) override {}
  void WriteLog(std::string_view) override {}
  void WriteUserLog(std::string_view) override {}
  void WriteCommandLog(std::string_view) override {}
  void WriteEtcLog(std::string_view) override {}
  void WritePageLog(std::string_view) override {}
  void DrawLine(const std::string&, const std::string&, const std::string&,
                const std::string&) override {}
};

// `range(0)` pages held, one per ID. Each iteration answers the who of one held ID, which sends
// its page, and holds a page for that ID again, so that the number held stays the same.
void BM_PageQueueWhoAnswerHeld(benchmark::State& state) {
  FakeEventLoop loop;
  TQuietPageSinks sinks;
  TPageQueue queue(loop, sinks, sinks, sinks);
  const int held = static_cast<int>(state.range(0));
  std::vector<std::string> ids;
  for (int i = 0; i < held; ++i) ids.push_back(IdOf(i));
  for (const std::string& id : ids) queue.Add("12", id, "hello", "");
  int n = 0;
  for (auto _ : state) {
    const std::string& id = ids[n++ % held];
    queue.OnWhoAnswer("34", id);
    queue.Add("12", id, "hello", "");
  }
  benchmark::DoNotOptimize(queue.Pending().size());
}
BENCHMARK(BM_PageQueueWhoAnswerHeld)->Arg(10)->Arg(1000)->Unit(benchmark::kNanosecond);

// The answers of a who listing, for IDs that hold no page, against `range(0)` held pages.
void BM_PageQueueWhoAnswerOther(benchmark::State& state) {
  FakeEventLoop loop;
  TQuietPageSinks sinks;
  TPageQueue queue(loop, sinks, sinks, sinks);
  const int held = static_cast<int>(state.range(0));
  for (int i = 0; i < held; ++i) queue.Add("12", IdOf(i), "hello", "");
  std::vector<std::string> others;
  for (int i = 0; i < 1000; ++i) others.push_back(IdOf(50000 + i));
  int n = 0;
  for (auto _ : state) queue.OnWhoAnswer("34", others[n++ % 1000]);
  benchmark::DoNotOptimize(queue.Pending().size());
}
BENCHMARK(BM_PageQueueWhoAnswerOther)->Arg(10)->Arg(1000)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace corvel
