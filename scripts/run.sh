#!/usr/bin/env bash
# Sets up and builds, then runs what the program has so far: the console front end to the
# line classifier, fed from standard input (type host lines in UTF-8; Ctrl-D ends).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >/dev/null
exec build/tools/probe/corvel-probe classify --utf8 "$@"
