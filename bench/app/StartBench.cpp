// Start-up to the windows shown, beside the console's start of the same program folder: an
// empty folder and one with a data file of 65,536 records, offscreen. The windowed start ends
// once every window on the screen has painted once. The exit is not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "TempDir.h"
#include "app/AppWidgets.h"
#include "app/ConsoleProgram.h"
#include "app/CorvelApp.h"
#include "input/InputFormWidget.h"
#include "platform/PollEventLoop.h"
#include "platform/QtEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/CorvelViewWidget.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

// A program folder after its first run, with `records` members in its data file.
struct TStartFolder {
  explicit TStartFolder(int records) {
    std::string file;
    for (int i = 0; i < records; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "%c%c%c%05d", 'A' + i % 26, 'A' + i / 26 % 26, 'K',
                    (i * 7919) % 100000);
      std::string handle = "handle" + std::to_string(i);
      handle.resize(40, ' ');
      file += std::string(id) + "\r\n" + handle + "alias\r\nmemo\r\nA  2024 1 12024 1 1\r\n";
    }
    if (records > 0) test::WriteFile(dir.File("Corvel.dat"), file);
    THive hive(dir.File("registry.reg"));
    TRegSettings settings(hive);
    TFirstConfigForm form(settings, {"従量コース"});
    TConsoleFields fields;
    ParseConsoleFields(" IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro", fields);
    TConsoleProgram::AnswerFirstRun(form, fields);
  }
  TAppPlatform Platform(TEventLoop& loop, TIpcHub& hub, THive& hive, const ITextMeasure& measure) {
    return TAppPlatform{
        loop, ui, hub, hive, TProgramFolder(dir.Path()), dir.File("Windows"), measure, &screens};
  }
  const TFixedScreens screens{{{0, 0, 1600, 1000}}};
  test::TTempDir dir;
  TScriptedUiServices ui;
  const TCommandLine cmd{std::vector<std::string>{"-nocheck"}};
};

// Notes the first paint in each top-level window (a window that its children cover gets no
// paint event of its own; a window paints all of its exposed part at once).
class TFirstPaints : public QObject {
 public:
  TFirstPaints() { QApplication::instance()->installEventFilter(this); }
  ~TFirstPaints() override { QApplication::instance()->removeEventFilter(this); }
  // Every window on the screen has painted.
  bool AllPainted() const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !painted_.contains(w)) return false;
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType())
      painted_.insert(static_cast<QWidget*>(watched)->window());
    return false;
  }

 private:
  std::set<const QObject*> painted_;
};

void BM_StartHeadless(benchmark::State& state) {
  TStartFolder f(static_cast<int>(state.range(0)));
  TFixedCellMeasure measure(8, 16);
  for (auto _ : state) {
    PollEventLoop loop;
    TIpcHub hub(loop, f.dir.File("run"));
    THive hive(f.dir.File("registry.reg"));
    auto app =
        std::make_unique<TCorvelApp>(f.Platform(loop, hub, hive, measure), f.cmd, TAppObserver{});
    app->Activate();
    loop.ProcessPending();
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartHeadless)->Arg(0)->Arg(65536)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartWindowed(benchmark::State& state) {
  TStartFolder f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TFirstPaints paints;
    QtEventLoop loop;
    TIpcHub hub(loop, f.dir.File("run"));
    THive hive(f.dir.File("registry.reg"));
    TQtTextMeasure measure;
    measure.SetFont(QtFontOf(TFontSpec{}));
    auto app =
        std::make_unique<TCorvelApp>(f.Platform(loop, hub, hive, measure), f.cmd, TAppObserver{});
    auto windows = std::make_unique<TAppWidgets>(*app, loop);
    // No engine is installed here: the navigation's request for a connection target would open
    // the modal engine settings dialog, which is no part of the start.
    app->Engine().OnOpenSettings = [] {};
    windows->Show();
    // Shown: every window the models show (the navigation window included) has painted once.
    QElapsedTimer clock;
    clock.start();
    while (!paints.AllPainted() && clock.elapsed() < 5000) QApplication::processEvents();
    if (!paints.AllPainted()) {
      state.SkipWithError("a window was not painted");
      break;
    }
    state.PauseTiming();
    windows.reset();
    app.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartWindowed)->Arg(0)->Arg(65536)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
