#!/usr/bin/env bash
# Builds the project optimised and runs every benchmark program under build-bench/bench.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "${JOBS:-$(nproc)}"  # JOBS: fewer jobs on a shared machine
for b in $(find build-bench/bench -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b" "$@"
done
