#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS, reporting the executions.
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-20}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCORVEL_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers >"$build/build.log" 2>&1 ||
  { tail -n 40 "$build/build.log"; exit 1; }
status=0
for fuzzer in $(find "$build/fuzz" -maxdepth 2 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=fuzz/seeds/${name#fuzz_}
  [ -d "$seeds" ] || seeds=""
  if "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
       "$corpus" $seeds >"$build/$name.log" 2>&1; then
    runs=$(grep -m1 'stat::number_of_executed_units' "$build/$name.log" | awk '{print $2}')
    echo "fuzz: $name ran ${runs:-?} executions in ${seconds}s, no failure"
  else
    echo "fuzz: $name FAILED; its log follows"
    tail -n 60 "$build/$name.log"
    status=1
  fi
done
exit $status
