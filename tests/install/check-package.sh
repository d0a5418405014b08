#!/usr/bin/env bash
# cpack builds the Debian package, whose control names the packages the program needs at run
# time and which holds the installed files.
#   check-package.sh BUILD_DIR WITH_QT WITH_SOUND
set -euo pipefail
build=$1
with_qt=$2
with_sound=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$out"/corvel_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no package was made"
[ "$(dpkg-deb -f "$deb" Package)" = corvel ] || fail "the package is not named corvel"
depends=$(dpkg-deb -f "$deb" Depends)
need=(libc6)
if ((with_qt)); then
  need+=(libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic)
  ((with_sound)) && need+=(libqt6multimedia6 gstreamer1.0-plugins-good)
fi
for p in "${need[@]}"; do
  # A package name alone, or with a version after it.
  grep -Eq "(^|, )$p( \(|,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/corvel ./usr/bin/nifty-host ./usr/lib/corvel/corvel-engine \
  ./usr/share/applications/corvel.desktop ./usr/share/man/man1/corvel.1; do
  grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
done
echo "package ok: $depends"
