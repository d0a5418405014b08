#!/usr/bin/env bash
# Sets up, builds and runs every test; the fuzz targets run for a bounded time first. Then the
# suites run once more built with AddressSanitizer and UndefinedBehaviorSanitizer (without the
# widgets), so that a memory fault a plain build survives fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
scripts/fuzz.sh build-fuzz "${CORVEL_FUZZ_SECONDS:-20}"
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
scripts/setup.sh build-asan -DCORVEL_SANITIZE=ON -DCORVEL_WITH_QT=OFF -DCORVEL_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 900
