// The console's resident memory per received line: the application assembled as `corvel
// --headless` assembles it (fixed-cell measure, no widgets), the console's printing sent to
// /dev/null, and a million talk lines through the engine link's receive handler. The counter
// "bytes/line" is the growth of the resident set divided by the lines received; "pieces/line"
// what the main and log views store per line (wrapped pieces).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Sjis.h"
#include "TempDir.h"
#include "app/ConsoleUi.h"
#include "app/CorvelApp.h"
#include "platform/FakeEventLoop.h"
#include "platform/Ipc.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

void BM_ConsoleMemoryPerReceivedLine(benchmark::State& state) {
  const long lines = state.range(0);
  for (auto _ : state) {
    test::TTempDir dir;
    std::FILE* sink = std::fopen("/dev/null", "w");
    TConsoleOutput out(sink, false);
    TConsoleUiServices ui(out, {});
    FakeEventLoop loop;
    TIpcHub hub(loop, dir.Path());
    THive hive(dir.File("registry.reg"));
    TFixedCellMeasure measure(8, 16);
    TAppObserver observer;
    observer.lineAdded = [&out](const char* view, const std::string& text, int kind) {
      if (std::string_view(view) == "etc")
        out.PrintEtc(kind, text);
      else
        out.PrintView(view, text);
    };
    {
      TCorvelApp app(
          TAppPlatform{loop, ui, hub, hive, TProgramFolder(dir.Path()), dir.Path(), measure, {}},
          TCommandLine(std::vector<std::string>{"-nocheck"}), std::move(observer));
      app.Activate();
      app.Input().State().CurrentChannel = 1;  // in channel 1 of the band, as the talk is
      const std::string chat = test::Sj("こんにちは、今日は寒いですね。皆さんお元気ですか？");
      std::vector<std::string> mix;
      for (int i = 0; i < 64; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "ABC%05d", i % 4 + 1);
        mix.push_back("(1," + std::string(id) + ",handle" + std::to_string(i % 4) + ")" +
                      chat.substr(0, static_cast<size_t>(i * 7 % 50)));
      }
      const long before = ResidentBytes();
      // The console's loop runs what the line posted before the next one arrives.
      for (long i = 0; i < lines; ++i) {
        app.Link().OnReceive(mix[static_cast<size_t>(i % 64)]);
        loop.ProcessPending();
      }
      const long after = ResidentBytes();
      const TCorvelView& main = app.Terminal().View(TTerminalView::Main);
      state.counters["bytes/line"] = static_cast<double>(after - before) / lines;
      state.counters["main pieces/line"] = static_cast<double>(main.LineCount()) / lines;
      state.counters["log pieces/line"] =
          static_cast<double>(app.Terminal().View(TTerminalView::Log).LineCount()) / lines;
    }
    std::fclose(sink);
  }
}
BENCHMARK(BM_ConsoleMemoryPerReceivedLine)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvel
