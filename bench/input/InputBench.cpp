// What a typed line costs from Enter to the engine link (talk, a command with its deferred job
// command, a page through the queue), what one six-second tick costs with all ten periodic
// entries active, and a who answer against many held pages.
#include <benchmark/benchmark.h>

#include <memory>

#include "RecordingInputWindows.h"
#include "TempDir.h"
#include "input/InputForm.h"
#include "input/Kakin.h"
#include "pages/PageQueue.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"

namespace {
using namespace corvel;

struct TNoPageList : IPageList {
  void DrawLine(const std::string&, const std::string&, const std::string&,
                const std::string&) override {}
};

struct TWorld {
  test::TTempDir dir;
  test::TRecordingInputWindows w;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  THive hive{dir.File("registry.reg")};
  TRegSettings reg{hive};
  TMainState mainState;
  TForumData forums;
  TChargeRate charges{dir.File("rate.txt")};
  std::unique_ptr<TInputForm> form;

  TWorld() {
    test::SeedFirstRun(reg, dir.Path());
    form = std::make_unique<TInputForm>(
        TInputLinks{loop, ui, reg, dir.Path(), mainState, forums, charges, w, w, w, w, w, w, w, w},
        false);
    form->FormActivate([](const std::string&) {});
    form->State().CurrentChannel = 3;
  }
};

void BM_TypedLine(benchmark::State& state, const char* line) {
  TWorld world;
  for (auto _ : state) {
    world.form->Box().SetText(line);
    world.form->InputBoxKeyPress();
    world.loop.Advance(500);
    world.w.calls.clear();
  }
}
BENCHMARK_CAPTURE(BM_TypedLine, talk, "hello everybody, how are you today?");
BENCHMARK_CAPTURE(BM_TypedLine, channel, "/c 5");
BENCHMARK_CAPTURE(BM_TypedLine, page, "/p 12 are you there?");

void BM_TickWithPeriodicEntries(benchmark::State& state) {
  TWorld world;
  for (auto& p : world.form->Settings().periodic) p = {"/status", 1'000'000, true};
  for (auto _ : state) world.form->Timer2Timer();
}
BENCHMARK(BM_TickWithPeriodicEntries);

void BM_WhoAnswerAmongHeldPages(benchmark::State& state) {
  TWorld world;
  TNoPageList pageList;
  TPageQueue queue(world.loop, *world.form, world.w, pageList);
  const int held = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < held; ++i) queue.Add("12", "ABC" + std::to_string(10000 + i), "hi", "");
    world.w.calls.clear();
    state.ResumeTiming();
    for (int i = 0; i < held; ++i) queue.OnWhoAnswer("15", "ABC" + std::to_string(10000 + i));
  }
  state.SetItemsProcessed(state.iterations() * held);
}
BENCHMARK(BM_WhoAnswerAmongHeldPages)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
