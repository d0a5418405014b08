#!/usr/bin/env bash
# Sets up and builds, then runs the program: with its windows when there is a display (DISPLAY,
# WAYLAND_DISPLAY or QT_QPA_PLATFORM), otherwise in its console (corvel --headless --utf8), or in
# the console whenever --headless is given. Starts the simulated host when nothing listens on
# 127.0.0.1:8023, installs the engine stand-ins into the program folder when they are missing,
# and passes its arguments on to the program.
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

# At the end: the engine stand-ins of this program folder (the program started them for this
# session; one left running would answer for the next), then the host this script started.
finish() {
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/exe" 2>/dev/null)" in
      "$engines"/*) kill "${proc#/proc/}" 2>/dev/null || true ;;
    esac
  done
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
for a in "$@"; do [ "$a" = --headless ] && headless=1; done
if ((headless)); then
  set -- "$@" --utf8
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display, so the program runs in this console; on a desktop (DISPLAY or" \
    "WAYLAND_DISPLAY set) it opens its windows" >&2
  set -- --headless --utf8 "$@"
fi
CORVEL_HOME="$home" build/src/app/main/corvel "$@"
