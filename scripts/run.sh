#!/usr/bin/env bash
# Sets up and builds, then runs the program: with its windows when there is a display (DISPLAY,
# WAYLAND_DISPLAY or QT_QPA_PLATFORM), otherwise in its console (corvel --headless --utf8), or in
# the console whenever --headless is given. Starts the simulated host when nothing listens on
# 127.0.0.1:8023, installs the engine stand-ins into the program folder when they are missing,
# and passes its arguments on to the program. Ends the engine stand-ins this run's program started
# when it ends, and at its start those left by an earlier run that has ended.
#   CORVEL_HOME       the program folder (default $XDG_DATA_HOME/corvel)
#   CORVEL_LOGON_ID   the member ID the engines log on with (default ABC12345)
#   CORVEL_LOGON_PASSWORD  its password (default "guest"; the simulated host takes any)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >/dev/null

home=${CORVEL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/corvel}
mkdir -p "$home"
port=8023

engines="$(cd "$home" && pwd -P)/engines"
host=""

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

# This run's mark, in the environment of the program and so of the engines it starts: this
# script's process ID and start time (a process ID alone may be reused).
run_mark() { echo "$1.$(cut -d' ' -f22 "/proc/$1/stat" 2>/dev/null)"; }
run_id=$(run_mark $$)

# The engine stand-ins of this program folder, each as "PID MARK" (MARK empty for one started
# outside this script).
engine_processes() {
  local proc mark
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/exe" 2>/dev/null)" in
      "$engines"/*)
        mark=$(tr '\0' '\n' <"$proc/environ" 2>/dev/null | sed -n 's/^CORVEL_RUN_ID=//p' | head -n1)
        echo "${proc#/proc/} $mark"
        ;;
    esac
  done
}

# Engines left by an earlier run of this script that has ended: their line is gone with it, and
# the program would find them running and talk to them.
while read -r pid mark; do
  [ -n "$mark" ] || continue
  owner=${mark%%.*}
  [ "$(run_mark "$owner")" = "$mark" ] && continue
  kill "$pid" 2>/dev/null || true
done < <(engine_processes)

# At the end: the engine stand-ins this run's program started (one left running would answer
# for the next run), then the host this script started. Engines of other sessions stay.
finish() {
  while read -r pid mark; do
    [ "$mark" = "$run_id" ] && kill "$pid" 2>/dev/null || true
  done < <(engine_processes)
  if [ -n "$host" ]; then
    kill "$host" 2>/dev/null || true
    wait "$host" 2>/dev/null || true
  fi
}
trap finish EXIT

if ! listening; then
  build/tools/host/nifty-host --listen "127.0.0.1:$port" >"$home/nifty-host.log" 2>&1 &
  host=$!
  for _ in $(seq 100); do
    listening && break
    kill -0 "$host" 2>/dev/null || { cat "$home/nifty-host.log" >&2; exit 1; }
    sleep 0.1
  done
  echo "run: the simulated host listens on 127.0.0.1:$port (its log: $home/nifty-host.log)" >&2
fi

missing=0
for exe in EmTerm/Emterm.exe HideTerm/HideTerm.exe MopTerm/MopTerm.exe Tessaro/Tessaro.exe; do
  [ -x "$engines/$exe" ] || missing=1
done
if ((missing)); then
  # The password goes in on standard input, off the command line.
  printf '%s\n' "${CORVEL_LOGON_PASSWORD:-guest}" |
    build/tools/engine/corvel-engine install "$engines" --host "127.0.0.1:$port" \
      --id "${CORVEL_LOGON_ID:-ABC12345}" --password - >&2
fi

headless=0
charset=0
for a in "$@"; do
  case "$a" in
    --headless) headless=1 ;;
    --utf8 | --sjis) charset=1 ;;
  esac
done
if ((headless)); then
  ((charset)) || set -- "$@" --utf8
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display, so the program runs in this console; on a desktop (DISPLAY or" \
    "WAYLAND_DISPLAY set) it opens its windows" >&2
  if ((charset)); then set -- --headless "$@"; else set -- --headless --utf8 "$@"; fi
fi
CORVEL_HOME="$home" CORVEL_RUN_ID="$run_id" build/src/app/main/corvel "$@"
