// The ID record store: loading and saving 65,536 records (beside reading the same file line by
// line into strings, the yardstick), and lookups through the index. The full file has one ID
// per slot (digits 0 to 65535); the half-full store spreads the digits as members' are.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "TempDir.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {
constexpr int kRecords = 65536;

std::string IdOf(int i, bool spread = false) {
  char id[16];
  std::snprintf(id, sizeof id, "%c%c%c%05d", 'A' + i % 26, 'A' + i / 26 % 26, 'K',
                spread ? (i * 7919) % 100000 : i);
  return id;
}

struct TBenchFolder {
  explicit TBenchFolder(int records = kRecords, bool spread = false) {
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

void BM_Load(benchmark::State& state) {
  TBenchFolder f;
  for (auto _ : state) {
    auto store = std::make_unique<TPickData>(f.folder, f.ui, f.loop);
    benchmark::DoNotOptimize(store->GetDataCount());
    state.PauseTiming();
    store.reset();  // writes the same records back
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_LoadAndSave(benchmark::State& state) {
  TBenchFolder f;
  for (auto _ : state) {
    auto store = std::make_unique<TPickData>(f.folder, f.ui, f.loop);
    store.reset();
  }
}
BENCHMARK(BM_LoadAndSave)->Unit(benchmark::kMillisecond);

// Arguments: 0 hits, 1 misses, 2 repeats; the number of records. A miss in a full table
// walks every slot.
void BM_FindData(benchmark::State& state) {
  const bool spread = state.range(1) < kRecords;
  TBenchFolder f(static_cast<int>(state.range(1)), spread);
  TPickData store(f.folder, f.ui, f.loop);
  std::vector<std::string> ids;
  const int mode = static_cast<int>(state.range(0));
  const int step = static_cast<int>(state.range(1)) / 4096;
  for (int i = 0; i < 4096; ++i)
    ids.push_back(mode == 1 ? "ZZZ" + IdOf(i * step, spread).substr(3)
                            : IdOf(mode == 2 ? 7 : i * step, spread));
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
