// The classifier on a realistic mix of host lines, against a plain memchr scan of the same bytes,
// and the cost of a trace bracket whose category is off.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "HostForms.h"
#include "Sjis.h"
#include "core/Analysis.h"
#include "log/Trace.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace corvel {
namespace {

using test::HostForms;
using test::THostForm;

// About 4,000 lines as a chat evening brings them: mostly talk, some listings, pages, notices
// and ordinary text, each ended by LF in one buffer.
struct TMix {
  std::string bytes;
  std::vector<std::string_view> lines;
  std::vector<std::string_view> talkLines,
      otherLines;  // the same lines, by whether they begin with "("
  TMix() {
    std::vector<const THostForm*> talk, listing, other, plain;
    for (const THostForm& f : HostForms()) {
      if (f.kind == lkTalk || f.kind == lkTalkNoID)
        talk.push_back(&f);
      else if (f.kind == lkUserListRow || f.kind == lkWhoRow || f.kind == lkUserListHeader ||
               f.kind == lkConferenceListRow)
        listing.push_back(&f);
      else if (f.kind != lkNone)
        other.push_back(&f);
      else if (!f.line.empty())
        plain.push_back(&f);
    }
    const std::string chat = test::Sj("こんにちは、今日は寒いですね。皆さんお元気ですか？");
    std::vector<std::string> picked;
    for (int i = 0; i < 4000; ++i) {
      const int r = i % 20;  // 14 talk, 3 listing, 1 other, 2 ordinary text
      if (r < 14)
        picked.push_back(talk[i % talk.size()]->line + chat.substr(0, (i * 7) % 40));
      else if (r < 17)
        picked.push_back(listing[i % listing.size()]->line);
      else if (r < 18)
        picked.push_back(other[i % other.size()]->line);
      else
        picked.push_back(r == 18 ? chat : plain[i % plain.size()]->line);
    }
    for (const std::string& s : picked) bytes += s + "\n";
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\n') continue;
      lines.emplace_back(bytes.data() + start, i - start);
      (bytes[start] == '(' ? talkLines : otherLines).push_back(lines.back());
      start = i + 1;
    }
  }
};

const TMix& Mix() {
  static const TMix mix;
  return mix;
}

void Classify(benchmark::State& state, const std::vector<std::string_view>& lines,
              bool readFields = false) {
  TAnalysis analysis;
  size_t bytes = 0;
  for (std::string_view line : lines) {
    analysis.SetString(line, 0);  // warms the fields' capacity
    bytes += line.size() + 1;
  }
  const long before = gAllocations.load();
  for (auto _ : state) {
    for (std::string_view line : lines) {
      TLineKind kind = analysis.SetString(line, 0);
      benchmark::DoNotOptimize(kind);
      if (readFields) {
        size_t sizes = analysis.ID().size() + analysis.Text().size() + analysis.Job().size() +
                       analysis.Channel().size();
        benchmark::DoNotOptimize(sizes);
      }
    }
    benchmark::ClobberMemory();
  }
  const double count = static_cast<double>(lines.size()) * state.iterations();
  state.SetItemsProcessed(static_cast<int64_t>(count));
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["allocs/line"] = (gAllocations.load() - before) / count;
}

void BM_ClassifyMix(benchmark::State& state) {
  Classify(state, Mix().lines);
}
BENCHMARK(BM_ClassifyMix);
// The mix with the four fields read after each line, as the dispatcher reads them.
void BM_ClassifyMixReadingFields(benchmark::State& state) {
  Classify(state, Mix().lines, true);
}
BENCHMARK(BM_ClassifyMixReadingFields);
// The two halves of the mix: talk lines, and everything else.
void BM_ClassifyTalkOnly(benchmark::State& state) {
  Classify(state, Mix().talkLines);
}
BENCHMARK(BM_ClassifyTalkOnly);
void BM_ClassifyOthersOnly(benchmark::State& state) {
  Classify(state, Mix().otherLines);
}
BENCHMARK(BM_ClassifyOthersOnly);

void BM_MemchrScan(benchmark::State& state) {
  const TMix& mix = Mix();
  for (auto _ : state) {
    const char* p = mix.bytes.data();
    const char* end = p + mix.bytes.size();
    long count = 0;
    while (const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
      ++count;
      p = static_cast<const char*>(nl) + 1;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(static_cast<int64_t>(mix.lines.size()) * state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(mix.bytes.size()) * state.iterations());
}
BENCHMARK(BM_MemchrScan);

// Category E is off as the program runs without "-trace" (only A is on).
void BM_TraceEnterLeaveOff(benchmark::State& state) {
  TTracer& t = Tracer();
  for (auto _ : state) {
    t.Enter('E', "TPickData", "FindData");
    t.Leave('E');
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TraceEnterLeaveOff);

// Category A is on by default: the bracket pushes and pops a stack entry, with no file.
void BM_TraceEnterLeaveDefaultOn(benchmark::State& state) {
  TTracer& t = Tracer();
  for (auto _ : state) {
    t.Enter('A', "TAnalysis", "SetString");
    t.Leave('A');
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TraceEnterLeaveDefaultOn);

}  // namespace
}  // namespace corvel

BENCHMARK_MAIN();
