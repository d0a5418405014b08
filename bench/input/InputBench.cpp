// What a typed line costs from Enter to the engine link (talk, a command with its deferred job
// command, a page through the queue), what one six-second tick costs with all ten periodic
// entries active, a who answer against many held pages, and (with Qt) a key press in the input
// window's widget until its glyph is painted, offscreen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "RecordingInputWindows.h"
#include "TempDir.h"
#include "input/InputForm.h"
#include "input/Kakin.h"
#include "pages/PageQueue.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"

#ifdef CORVEL_BENCH_QT
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "input/InputBoxWidget.h"
#include "input/InputFormWidget.h"
#endif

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

#ifdef CORVEL_BENCH_QT
// A key typed into the input box (an ASCII letter, or a kana committed by the input method):
// the event, the edit handed to the model as CP932, and the box painted again. Reports the
// median and the worst in nanoseconds.
void BM_KeyToGlyph(benchmark::State& state) {
  const bool kana = state.range(0) != 0;
  TWorld world;
  InputFormWidget widget(*world.form, world.loop);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) state.SkipWithError("the window is not shown");
  InputBoxWidget* box = widget.InputBox();
  box->setFocus();
  QApplication::processEvents();
  std::vector<double> ns;
  int typed = 0;
  for (auto _ : state) {
    if (++typed % 60 == 0) {  // a line of sixty characters, then the box starts over
      state.PauseTiming();
      world.form->ClearInputBox();
      QApplication::processEvents();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (kana) {
      QInputMethodEvent commit;
      commit.setCommitString(QString::fromUtf8("あ"));
      QApplication::sendEvent(box, &commit);
    } else {
      QTest::keyClick(box, Qt::Key_A);
    }
    box->repaint();
    const auto t1 = std::chrono::steady_clock::now();
    ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  std::sort(ns.begin(), ns.end());
  state.counters["median_ns"] = ns[ns.size() / 2];
  state.counters["worst_ns"] = ns.back();
}
BENCHMARK(BM_KeyToGlyph)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef CORVEL_BENCH_QT
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
