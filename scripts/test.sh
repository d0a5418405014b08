#!/usr/bin/env bash
# Sets up, builds and runs every test; the fuzz targets run for a bounded time first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
scripts/fuzz.sh build-fuzz "${CORVEL_FUZZ_SECONDS:-20}"
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600
