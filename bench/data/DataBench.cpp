// The ID record store and its index. Start-up: loading and saving 65,536 records (beside reading
// the same file line by line into strings, the yardstick). The index: hits and misses at half,
// 94% and full fill, beside std::unordered_map over the same IDs. The IDs are spread as members'
// are: all five-digit values, with the letters varying; the "dense" file has one ID per digit
// value 0 to 65535.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "TempDir.h"
#include "data/PickEngine.h"
#include "data/PickStack.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {
constexpr int kRecords = 65536;

std::string IdOf(int i, bool spread = true) {
  char id[16];
  std::snprintf(id, sizeof id, "%c%c%c%05d", 'A' + i % 26, 'A' + i / 26 % 26, 'K',
                spread ? (i * 7919) % 100000 : i);
  return id;
}

struct TBenchFolder {
  explicit TBenchFolder(int records = kRecords, bool spread = true) {
    std::string file;
    for (int i = 0; i < records; ++i) {
      std::string handle = "handle" + std::to_string(i);
      handle.resize(40, ' ');
      file += IdOf(i, spread) + "\r\n" + handle + "alias\r\nmemo\r\nA  2024 1 12024 1 1\r\n";
    }
    test::WriteFile(dir.File("Corvel.dat"), file);
  }
  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
};

void BM_ReadLinesIntoStrings(benchmark::State& state) {
  TBenchFolder f;
  for (auto _ : state) {
    std::ifstream in(f.dir.File("Corvel.dat"), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadLinesIntoStrings)->Unit(benchmark::kMillisecond);

// Argument: 1 spread IDs, 0 dense.
void BM_Load(benchmark::State& state) {
  TBenchFolder f(kRecords, state.range(0) != 0);
  for (auto _ : state) {
    auto store = std::make_unique<TPickData>(f.folder, f.ui, f.loop);
    benchmark::DoNotOptimize(store->GetDataCount());
    state.PauseTiming();
    store.reset();  // writes the same records back
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "spread" : "dense");
}
BENCHMARK(BM_Load)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LoadAndSave(benchmark::State& state) {
  TBenchFolder f;
  for (auto _ : state) {
    auto store = std::make_unique<TPickData>(f.folder, f.ui, f.loop);
    store.reset();
  }
}
BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMillisecond);

// 4,096 IDs to look up in turn: held ones (hits) or absent ones (misses, another third letter).
std::vector<std::string> Probes(int records, bool hits) {
  std::vector<std::string> ids;
  const int step = records / 4096;
  for (int i = 0; i < 4096; ++i) {
    std::string id = IdOf(i * step);
    if (!hits) id[2] = 'Z';
    ids.push_back(id);
  }
  return ids;
}

// Arguments: 0 hits, 1 misses; the number of IDs held.
void BM_IndexFind(benchmark::State& state) {
  const int records = static_cast<int>(state.range(1));
  TPickStack index;
  for (int i = 0; i < records; ++i) index.Insert(i, IdOf(i));
  const std::vector<std::string> ids = Probes(records, state.range(0) == 0);
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(index.Find(ids[n++ & 4095]));
  state.SetLabel(state.range(0) == 0 ? "hits" : "misses");
}
// The same lookups in std::unordered_map, the yardstick.
void BM_IndexFindUnorderedMap(benchmark::State& state) {
  const int records = static_cast<int>(state.range(1));
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < records; ++i) index.emplace(IdOf(i), i);
  const std::vector<std::string> ids = Probes(records, state.range(0) == 0);
  size_t n = 0;
  for (auto _ : state) {
    auto it = index.find(ids[n++ & 4095]);
    benchmark::DoNotOptimize(it == index.end() ? -1 : it->second);
  }
  state.SetLabel(state.range(0) == 0 ? "hits" : "misses");
}
void IndexFills(benchmark::internal::Benchmark* b) {
  for (int records : {kRecords / 2, kRecords * 15 / 16, kRecords})
    for (int mode : {0, 1}) b->Args({mode, records});
}
BENCHMARK(BM_IndexFind)->Apply(IndexFills);
BENCHMARK(BM_IndexFindUnorderedMap)->Apply(IndexFills);

// The store's FindData (index and trace bracket). Arguments: 0 hits, 1 misses, 2 repeats; the
// number of records.
void BM_FindData(benchmark::State& state) {
  const int records = static_cast<int>(state.range(1));
  TBenchFolder f(records);
  TPickData store(f.folder, f.ui, f.loop);
  const int mode = static_cast<int>(state.range(0));
  std::vector<std::string> ids =
      mode == 2 ? std::vector<std::string>(4096, IdOf(7)) : Probes(records, mode == 0);
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.FindData(ids[n++ & 4095]));
  state.SetLabel(mode == 0 ? "hits" : mode == 1 ? "misses" : "repeats");
}
BENCHMARK(BM_FindData)
    ->Args({0, 32768})
    ->Args({1, 32768})
    ->Args({2, 32768})
    ->Args({0, kRecords})
    ->Args({1, kRecords});

}  // namespace
}  // namespace corvel
