// The auto-pilot sees every received line while a script runs: host lines of 80 columns and
// joined lines of two pieces against a patrol step's wait text that they do not match.
#include <benchmark/benchmark.h>

#include <string>

#include "app/AutoPilot.h"

namespace corvel {
namespace {

void BM_AutoPilotProcessLine(benchmark::State& state) {
  TAutoPilot pilot;
  pilot.SetStrings("*Welcome to CB Band ", "/ec off");
  pilot.SetEnabled(true);
  const std::string line(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) pilot.ProcessLine(line);
  benchmark::DoNotOptimize(pilot.StepIndex());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoPilotProcessLine)->Arg(80)->Arg(160);

}  // namespace
}  // namespace corvel
