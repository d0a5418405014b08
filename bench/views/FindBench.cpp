// Find over 10^6 stored lines of a chat view (80-byte received lines, Japanese text): the time
// from typing the text until the first match is current (the match near the view, and a match
// found only after a wrap round the end), the time until all are counted, and the time of one
// slice of the search (how long the loop waits); a plain std::string_view::find over the same
// stored bytes, without normalising, as the peer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "platform/Signal.h"
#include "views/CorvelView.h"
#include "views/TextMeasure.h"
#include "views/ViewFind.h"

namespace corvel {
namespace {

constexpr int kLines = 1000000;
// "ｺﾙﾍﾞﾙ" in every 1000th line (half-width kana); found as "コルベル" (full-width).
constexpr std::string_view kHalfWidth = "\xba\xd9\xcd\xde\xd9";
constexpr std::string_view kFullWidth = "\x83\x52\x83\x8b\x83\x78\x83\x8b";
// The line just above the view of the searches from line 400000.
constexpr int kFarthest = 399999;

// An 80-byte received line: a talk line with Japanese text.
std::string LineText(int i) {
  std::string s = "(12,ABC12345,\x82\xbd\x82\xeb\x82\xa4)";  // (12,ABC12345,たろう)
  s += std::to_string(i);
  if (i == kFarthest) {
    s += " \xbb\xd6\xb3\xc5\xd7 ";  // ｻﾖｳﾅﾗ
  } else if (i % 1000 == 500) {
    s += " ";
    s += kHalfWidth;
    s += " ";
  } else {
    s += " \x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd ";  // こんにちは
  }
  while (s.size() < 80) s.push_back(static_cast<char>('a' + s.size() % 26));
  s.resize(80);
  return s;
}

struct TStore {
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TFixedCellMeasure measure{7, 14};
  TPaintGuard guard;
  TCorvelView view{loop, ui, measure, guard};
  TViewFind find{loop};
  TStore() {
    TViewGeometry g;
    g.width = 20 + 100 * 7;
    g.height = 6 + 40 * 14;
    g.clientWidth = 100 * 7;
    g.clientHeight = 40 * 14;
    view.SetGeometry(g);
    view.SetScrollBar(TScrollBarKind::Vertical);
    std::vector<std::string> batch;
    for (int i = 0; i < kLines; i += 10000) {
      batch.clear();
      for (int k = i; k < i + 10000; ++k) batch.push_back(LineText(k));
      view.AddLines(batch);
    }
    find.Open(view);
  }
  // Drops what an earlier search left posted.
  void Idle() {
    find.SetText("");
    loop.Advance(0);
  }
};

TStore& Store() {
  static TStore store;
  return store;
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Typing the text until the first match is current. range(0): the view's top line; from 400000
// the match is the next line with one; from the last line, the first one after the wrap.
void BM_FindFirstMatch(benchmark::State& state) {
  TStore& s = Store();
  const int top = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    s.Idle();
    s.view.SetTopLine(top);
    state.ResumeTiming();
    s.find.SetText(kFullWidth);
    while (!s.find.HasCurrent() && s.find.Searching()) s.loop.Advance(0);
    state.PauseTiming();
    state.counters["current_line"] = s.find.Current().line;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FindFirstMatch)
    ->Arg(400000)
    ->Arg(kLines - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A text that matches once, in the line just above the view: found only after going round the
// whole store. range(0): 0 for a word of that line only ("サヨウナラ", stored in half-width);
// 1 for the head of its talk line with its number, whose every character is in every line.
void BM_FindFirstMatchFarthest(benchmark::State& state) {
  TStore& s = Store();
  const std::string needle = state.range(0) == 0 ? "\x83\x54\x83\x88\x83\x45\x83\x69\x83\x89"
                                                 : "(12,ABC12345,\x82\xbd\x82\xeb\x82\xa4)399999 ";
  for (auto _ : state) {
    state.PauseTiming();
    s.Idle();
    s.view.SetTopLine(kFarthest + 1);
    state.ResumeTiming();
    s.find.SetText(needle);
    while (!s.find.HasCurrent() && s.find.Searching()) s.loop.Advance(0);
    state.PauseTiming();
    state.counters["current_line"] = s.find.Current().line;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FindFirstMatchFarthest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Typing the text until every match is counted, with the longest slice. range(0): 0 for the
// rare word (1,000 matches), 1 for the ID in every line (10^6 matches).
void BM_FindCountAll(benchmark::State& state) {
  TStore& s = Store();
  const std::string needle = state.range(0) == 0 ? std::string(kFullWidth) : "abc12345";
  double longestSlice = 0;
  int count = 0;
  // Each slice ends with a change announcement: the longest gap is the longest wait of the loop.
  std::vector<std::chrono::steady_clock::time_point> ends;
  TScopedConnection slices(s.find.OnChange,
                           [&] { ends.push_back(std::chrono::steady_clock::now()); });
  for (auto _ : state) {
    state.PauseTiming();
    s.Idle();
    s.view.SetTopLine(400000);
    ends.clear();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    s.find.SetText(needle);
    while (s.find.Searching()) s.loop.Advance(0);
    state.PauseTiming();
    auto from = start;
    for (const auto& end : ends) {
      longestSlice = std::max(longestSlice, Ms(end - from));
      from = end;
    }
    count = s.find.Count();
    state.ResumeTiming();
  }
  state.counters["matches"] = count;
  state.counters["slices"] = static_cast<double>(ends.size());
  state.counters["longest_slice_ms"] = longestSlice;
}
BENCHMARK(BM_FindCountAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A received line added to the view while the find is open with a text (each line is searched
// as it arrives), against the same with the find closed.
void BM_AddLineWhileFindOpen(benchmark::State& state) {
  TStore& s = Store();
  const bool open = state.range(0) == 1;
  s.Idle();
  s.find.SetText(kFullWidth);
  s.find.Finish();
  if (!open) s.find.Close();
  int i = 0;
  for (auto _ : state) s.view.AddLine(LineText(i++ % 2000));
  state.counters["matches"] = s.find.Count();
  for (int k = 0; k < i; ++k) s.view.DeleteLine(s.view.LineCount() - 1);
  if (!open) s.find.Open(s.view);
}
BENCHMARK(BM_AddLineWhileFindOpen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The peer: std::string_view::find of the bytes as stored (no case or width folding, no
// logical lines), counting every line's hits.
void BM_PlainFindCountAll(benchmark::State& state) {
  TStore& s = Store();
  const std::string needle = state.range(0) == 0 ? std::string(kHalfWidth) : "ABC12345";
  const TCorvelLineStore& lines = s.view.Lines();
  int count = 0;
  for (auto _ : state) {
    count = 0;
    for (int i = 0; i < lines.Count(); ++i) {
      const std::string_view t = lines[i].text;
      for (size_t p = t.find(needle); p != std::string_view::npos; p = t.find(needle, p + 1))
        ++count;
    }
    benchmark::DoNotOptimize(count);
  }
  state.counters["matches"] = count;
}
BENCHMARK(BM_PlainFindCountAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvel

BENCHMARK_MAIN();
