// The whole receive path: VIEWER.Process with the dispatcher, a full ID store (65,536 records),
// windows that only count, and the daily log on, over a mix of host lines. Arguments: the
// store's IDs one per digit value 0 to 65535 (0) or spread as members' are, over all five-digit
// values with the letters varying (1); the speakers known to the store (0) or four speakers it
// does not hold (1), whose every line misses the index.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "QuietWindows.h"
#include "Sjis.h"
#include "TempDir.h"
#include "core/CorvelProc.h"
#include "data/PickDataIds.h"
#include "log/Log.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

std::string Id(int n, bool spread) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%c%c%05d", 'A' + n % 26, 'A' + n / 26 % 26, 'B',
                spread ? n * 7919 % 100000 : n % 100000);
  return buf;
}

void BM_ReceivePath(benchmark::State& state) {
  const bool spread = state.range(0) != 0, unknown = state.range(1) != 0;
  test::TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TProgramFolder folder(dir.Path());
  auto store = std::make_unique<TPickData>(folder, ui, loop);
  for (int i = 0; i < TPickData::kMaxRecords; ++i)
    store->AddData(Id(i, spread), "handle" + std::to_string(i), "", "", i % 3 ? "A" : "E", false,
                   false, nullptr, false, nullptr);
  TPickDataIds ids(*store);
  test::TQuietWindows w;
  TInputState input;
  input.CurrentChannel = 12;
  input.MonitorChannel = 7;
  w.input = &input;
  TMainState mainState;
  TLogSettings logSettings;
  logSettings.Active = logSettings.user = logSettings.etc = logSettings.page = true;
  logSettings.folder = dir.Path();
  TLog log(logSettings, dir.Path(), loop, ui, w);
  VIEWER viewer(w, [&] { return input.CurrentChannel; });
  TCorvelWndProc wnd(loop, w);
  viewer.NotifyWindow = &wnd;
  TCorvelProc proc({input,
                    mainState,
                    w,
                    w,
                    ids,
                    w,
                    w,
                    w,
                    w,
                    w,
                    w,
                    w,
                    w,
                    w,
                    log,
                    w,
                    ui,
                    loop,
                    [](int n) { return n - 1; },
                    "CVL00001"});
  viewer.SetDispatcher(&proc);

  std::vector<std::string> mix;
  for (int i = 0; i < 64; ++i) {
    std::string id =
        unknown ? "ZZZ0000" + std::to_string(i % 4) : Id(i * 977 % TPickData::kMaxRecords, spread);
    mix.push_back("(12," + id + ",handle" + std::to_string(i) + ")" +
                  test::Sj("こんにちは、今日はいい天気ですね"));
    mix.push_back("(12," + id + ",h)ok");
    mix.push_back("(7," + id + ",h)" + test::Sj("モニタの会話"));
    mix.push_back("(3,h)talk without ID");
    if (i % 4 == 0) mix.push_back("  5    12 " + id + " handle");
    if (i % 8 == 0) mix.push_back("  " + id + test::Sj("  のユーザーからのメッセージです－"));
    if (i % 8 == 0) mix.push_back("message body");
    if (i % 4 == 1) mix.push_back(id + "  handle");
    if (i % 2 == 0) mix.push_back(test::Sj("お知らせ：本日は晴天なり"));
  }
  size_t lines = 0;
  for (auto _ : state) {
    for (const std::string& line : mix) viewer.Process(line);
    lines += mix.size();
    loop.ProcessPending();
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(w.calls);
  store.reset();
}
BENCHMARK(BM_ReceivePath)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvel

BENCHMARK_MAIN();
