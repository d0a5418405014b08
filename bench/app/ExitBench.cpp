// The exit's settings write beside one write of a single value into the same settings file: the
// application assembled as the console assembles it, on a program folder after its first run.
// "Changed" makes one window value differ on disk before the exit, so that the exit writes (one
// full write of the file); "Idle" changes nothing, so that the exit writes nothing. The files of
// the ID store and the groups are written in both, as at every exit.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "app/ConsoleProgram.h"
#include "app/CorvelApp.h"
#include "platform/FakeEventLoop.h"
#include "platform/Ipc.h"
#include "platform/ScriptedUiServices.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

constexpr auto CU = THiveRoot::CurrentUser;
constexpr const char* kWindow = "Software\\tav\\Corvel\\Window";

// A program folder after its first run and one start and exit: every value is in the file.
struct TExitFolder {
  TExitFolder() {
    for (const char* f : {"run", "home"}) mkdir(dir.File(f).c_str(), 0700);
    {
      THive hive(path);
      TRegSettings settings(hive);
      TFirstConfigForm form(settings, {"従量コース"});
      TConsoleFields fields;
      ParseConsoleFields(" IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro", fields);
      TConsoleProgram::AnswerFirstRun(form, fields);
    }
    THive hive(path);
    auto app = Make(hive);
    app->Activate();
    app->CloseRequest();
  }
  std::unique_ptr<TCorvelApp> Make(THive& hive) {
    return std::make_unique<TCorvelApp>(
        TAppPlatform{
            loop, ui, hub, hive, TProgramFolder(dir.File("home")), dir.File("home"), measure, {}},
        cmd, TAppObserver{});
  }
  test::TTempDir dir;
  const std::string path = dir.File("registry.reg");
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub{loop, dir.File("run")};
  TFixedCellMeasure measure{8, 16};
  const TCommandLine cmd{std::vector<std::string>{"-nocheck"}};
};

void Exit(benchmark::State& state, bool changed) {
  TExitFolder f;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    THive hive(f.path);
    auto app = f.Make(hive);
    app->Activate();
    if (changed) THive(f.path).WriteString(CU, kWindow, "NT-Left", std::to_string(-1000 - ++round));
    state.ResumeTiming();
    app->CloseRequest();
    app.reset();
  }
}

void BM_ExitChanged(benchmark::State& state) {
  Exit(state, true);
}
BENCHMARK(BM_ExitChanged)->Unit(benchmark::kMillisecond);

void BM_ExitIdle(benchmark::State& state) {
  Exit(state, false);
}
BENCHMARK(BM_ExitIdle)->Unit(benchmark::kMillisecond);

// The peer: one value written into the same file, which is read, changed, written and renamed.
void BM_OneSettingsWrite(benchmark::State& state) {
  TExitFolder f;
  THive hive(f.path);
  int round = 0;
  for (auto _ : state) hive.WriteString(CU, kWindow, "NT-Left", std::to_string(-1000 - ++round));
}
BENCHMARK(BM_OneSettingsWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvel
