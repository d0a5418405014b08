// The chat view with 10^4, 10^5 and 10^6 lines stored: adding a line to the model (its redraw
// waits for the next paint), adding a received line with its repaint (to one view, and to the
// main and log views as the terminal window does), a burst of 10,000 received lines until the
// widget has painted, a repaint after scrolling a screen, and the memory per stored line;
// QPlainTextEdit::appendPlainText as the peer.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/CorvelView.h"
#include "views/TextMeasure.h"

#ifdef CORVEL_BENCH_QT
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "views/CorvelViewWidget.h"
#endif

namespace corvel {
namespace {

constexpr int kSamples = 2000;

// An 80-byte received line: a talk line with Japanese text and a URL in every tenth.
std::string LineText(int i) {
  std::string s = "(12,ABC12345,\x82\xbd\x82\xeb\x82\xa4)";  // (12,ABC12345,たろう)
  s += std::to_string(i);
  s += (i % 10 == 0) ? " http://www.example.jp/" : " \x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd ";
  while (s.size() < 80) s.push_back(static_cast<char>('a' + s.size() % 26));
  s.resize(80);
  return s;
}

std::vector<std::string> Lines(int from, int count) {
  std::vector<std::string> v;
  v.reserve(count);
  for (int i = 0; i < count; ++i) v.push_back(LineText(from + i));
  return v;
}

// Times each call of `op` and reports the median and the worst in nanoseconds.
template <typename Op>
void TimeEach(benchmark::State& state, Op op) {
  std::vector<double> ns;
  ns.reserve(kSamples);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    op();
    const auto t1 = std::chrono::steady_clock::now();
    ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  std::sort(ns.begin(), ns.end());
  state.counters["median_ns"] = ns[ns.size() / 2];
  state.counters["worst_ns"] = ns.back();
}

struct TModel {
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TFixedCellMeasure measure{7, 14};
  TPaintGuard guard;
  TCorvelView view{loop, ui, measure, guard};
  TModel() {
    TViewGeometry g;
    g.width = 20 + 100 * 7;
    g.height = 6 + 40 * 14;
    g.clientWidth = 100 * 7;
    g.clientHeight = 40 * 14;
    view.SetGeometry(g);
    view.SetScrollBar(TScrollBarKind::Vertical);
    view.SetAutoScroll(true);
  }
};

void BM_ModelAddLine(benchmark::State& state) {
  TModel m;
  const int n = static_cast<int>(state.range(0));
  m.view.AddLines(Lines(0, n));
  const std::vector<std::string> more = Lines(n, kSamples);
  int i = 0;
  TimeEach(state, [&] { m.view.AddLine(more[i++ % kSamples]); });
}
BENCHMARK(BM_ModelAddLine)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kSamples)
    ->Unit(benchmark::kMicrosecond);

void BM_MemoryPerStoredLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<TModel>();
    const std::vector<std::string> lines = Lines(0, 1000);
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int i = 0; i < n; i += 1000) m->view.AddLines(lines);
    state.PauseTiming();
    const size_t after = mallinfo2().uordblks;
    state.counters["bytes_per_line"] = static_cast<double>(after - before) / n;
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MemoryPerStoredLine)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A megabyte of any bytes added as one text (control bytes, lone lead bytes and motion markers
// included), with the animation off and on: cut into stored lines in one pass.
void BM_AddMegabyteText(benchmark::State& state) {
  std::string text(1 << 20, '\0');
  std::uint32_t seed = 12345;
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<TModel>();
    m->view.SetIgnoreMotion(state.range(0) == 0);
    state.ResumeTiming();
    m->view.AddLine(text);
    state.PauseTiming();
    state.counters["stored_lines"] = m->view.LineCount();
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddMegabyteText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef CORVEL_BENCH_QT

struct TWidget {
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TPaintGuard guard;
  CorvelViewWidget w{loop, ui, guard};
  explicit TWidget(int n) {
    w.resize(720, 560);
    w.View().SetScrollBar(TScrollBarKind::Vertical);
    w.View().SetAutoScroll(true);
    w.View().SetConvColor(RGBColor(0, 0, 160));
    w.View().SetAddressColor(RGBColor(0, 128, 0));
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) std::abort();
    w.View().AddLines(Lines(0, n));
    QApplication::processEvents();
  }
};

void BM_ReceivedLineWithRepaint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TWidget t(n);
  const std::vector<std::string> more = Lines(n, kSamples);
  int i = 0;
  TimeEach(state, [&] {
    t.w.View().AddLine(more[i++ % kSamples]);  // redraws the buffer and paints at once
    QApplication::processEvents();
  });
}
BENCHMARK(BM_ReceivedLineWithRepaint)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kSamples)
    ->Unit(benchmark::kMicrosecond);

// As the terminal window adds a received line: to the main view (no bar, AutoScroll, MaxChar
// 129), then to the log view (vertical bar, AutoScroll off, MaxChar 127), both repainted.
void BM_TerminalReceivedLine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TPaintGuard guard;
  QWidget window;
  window.resize(720, 700);
  CorvelViewWidget main(loop, ui, guard, &window), log(loop, ui, guard, &window);
  main.setGeometry(0, 0, 720, 500);
  log.setGeometry(0, 500, 720, 200);
  main.View().SetMaxChar(129);
  main.View().SetAutoScroll(true);
  log.View().SetScrollBar(TScrollBarKind::Vertical);
  log.View().SetMaxChar(127);
  for (CorvelViewWidget* w : {&main, &log}) {
    w->View().SetConvColor(RGBColor(0, 0, 160));
    w->View().SetAddressColor(RGBColor(0, 128, 0));
    w->View().SetCaret(true);
    w->View().SetVSpace(1);
  }
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::abort();
  const std::vector<std::string> first = Lines(0, n);
  main.View().AddLines(first);
  log.View().AddLines(first);
  QApplication::processEvents();
  const std::vector<std::string> more = Lines(n, kSamples);
  int i = 0;
  TimeEach(state, [&] {
    const std::string& line = more[i++ % kSamples];
    main.View().SetLineColor(RGBColor(255, 0, 255));
    main.View().AddLine(line);
    log.View().SetLineColor(RGBColor(255, 0, 255));
    log.View().AddLine(line);
    QApplication::processEvents();
  });
}
BENCHMARK(BM_TerminalReceivedLine)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kSamples)
    ->Unit(benchmark::kMicrosecond);

void BM_RepaintAfterScrollingAScreen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TWidget t(n);
  TCorvelView& v = t.w.View();
  int k = 0;
  TimeEach(state, [&] {
    v.SetTopLine((k++ % 2) ? v.TopLine() + v.VisibleLines() : v.TopLine() - v.VisibleLines());
    QApplication::processEvents();
  });
}
BENCHMARK(BM_RepaintAfterScrollingAScreen)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kSamples)
    ->Unit(benchmark::kMicrosecond);

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget& w) { w.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

constexpr int kBurst = 10000;

// Serves events until the widget has painted since `paintsBefore`.
void ProcessUntilPainted(const TPaintCounter& counter, int paintsBefore) {
  while (counter.paints == paintsBefore) QApplication::processEvents();
}

// A burst of received lines into a view that holds 10^6 lines, each added as the receive
// pipeline adds it (one AddLine a line, no events served in between), timed until the widget has
// painted: the amortised cost of a line on screen.
void BM_ReceivedLinesToScreen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TWidget t(n);
  TPaintCounter counter(t.w);
  const std::vector<std::string> burst = Lines(n, kBurst);
  int paints = 0;
  for (auto _ : state) {
    const int before = counter.paints;
    for (const std::string& line : burst) t.w.View().AddLine(line);
    ProcessUntilPainted(counter, before);
    paints += counter.paints - before;
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
  state.counters["paints_per_burst"] = static_cast<double>(paints) / state.iterations();
  state.counters["lines"] = t.w.View().LineCount();
}
BENCHMARK(BM_ReceivedLinesToScreen)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same burst through a QPlainTextEdit holding 10^6 lines: appendPlainText of each line, timed
// until its viewport has painted.
void BM_PeerPlainTextEditReceivedLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QPlainTextEdit edit;
  edit.setReadOnly(true);
  edit.resize(720, 560);
  edit.show();
  if (!QTest::qWaitForWindowExposed(&edit)) std::abort();
  QString all;
  for (const std::string& s : Lines(0, n)) {
    all += QString::fromStdString(SjisToUtf8(s));
    all += QLatin1Char('\n');
  }
  edit.setPlainText(all);
  all.clear();
  edit.moveCursor(QTextCursor::End);
  QApplication::processEvents();
  TPaintCounter counter(*edit.viewport());
  std::vector<QString> burst;
  for (const std::string& s : Lines(n, kBurst))
    burst.push_back(QString::fromStdString(SjisToUtf8(s)));
  for (auto _ : state) {
    const int before = counter.paints;
    for (const QString& line : burst) edit.appendPlainText(line);
    edit.viewport()->update();
    ProcessUntilPainted(counter, before);
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_PeerPlainTextEditReceivedLines)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_PeerPlainTextEditAppend(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QPlainTextEdit edit;
  edit.setReadOnly(true);
  edit.resize(720, 560);
  edit.show();
  if (!QTest::qWaitForWindowExposed(&edit)) std::abort();
  QString all;
  for (const std::string& s : Lines(0, n)) {
    all += QString::fromStdString(SjisToUtf8(s));
    all += QLatin1Char('\n');
  }
  edit.setPlainText(all);
  edit.moveCursor(QTextCursor::End);
  QApplication::processEvents();
  std::vector<QString> more;
  for (const std::string& s : Lines(n, kSamples))
    more.push_back(QString::fromStdString(SjisToUtf8(s)));
  int i = 0;
  TimeEach(state, [&] {
    edit.appendPlainText(more[i++ % kSamples]);
    edit.repaint();
    QApplication::processEvents();
  });
}
BENCHMARK(BM_PeerPlainTextEditAppend)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kSamples)
    ->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
}  // namespace corvel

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
