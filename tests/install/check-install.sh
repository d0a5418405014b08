#!/usr/bin/env bash
# cmake --install into a temporary root: every file in its place, the desktop entry valid, the
# manual page rendered without a warning, and the first start of the installed program placing
# the engine stand-ins in an empty program folder.
#   check-install.sh BUILD_DIR WITH_QT
set -euo pipefail
build=$1
with_qt=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >"$root/install.log" 2>&1 ||
  { cat "$root/install.log" >&2; fail "cmake --install failed"; }
usr="$root/dest/usr"
for f in bin/corvel bin/nifty-host lib/corvel/corvel-engine; do
  [ -x "$usr/$f" ] || fail "$f is not installed as a program"
done
for f in share/applications/corvel.desktop share/man/man1/corvel.1 \
  share/corvel/corvel-help.html share/corvel/nifty-host.conf; do
  [ -f "$usr/$f" ] || fail "$f is not installed"
done
if ((with_qt)); then
  for size in 16 22 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/corvel.png"
    [ -f "$icon" ] || fail "no icon of $size pixels"
    # A PNG of that size: the signature, then the IHDR's width and height.
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
    [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = \
      "0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ] ||
      fail "$icon is not $size by $size"
  done
fi

entry="$usr/share/applications/corvel.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
for line in 'Name=Corvel' 'Name[ja]=コルベル' 'Exec=corvel' 'Icon=corvel' \
  'Categories=Network;Chat;' 'Terminal=false'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done

man_err="$root/man.err"
MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man1/corvel.1" >"$root/man.txt" 2>"$man_err" ||
  fail "man cannot render the page"
[ ! -s "$man_err" ] || { cat "$man_err" >&2; fail "the manual page renders with warnings"; }
grep -q 'CORVEL_HOME' "$root/man.txt" || fail "the rendered page lacks its environment"
if grep -q '@PROJECT_VERSION@' "$usr/share/man/man1/corvel.1"; then fail "the page's version is not filled in"; fi

# The installed program's first start, in the console with a folder of its own, places the
# stand-ins from lib/corvel, and its report stays off the console's output.
home="$root/home"
mkdir -m 700 "$root/run"
printf ':quit\n' | CORVEL_HOME="$home" CORVEL_REGISTRY="$root/registry.reg" \
  CORVEL_WINDOWS_DIR="$root/Windows" CORVEL_RUNTIME_DIR="$root/run" \
  timeout 60 "$usr/bin/corvel" --headless --utf8 >"$root/out.txt" 2>"$root/err.txt" ||
  { cat "$root/err.txt" >&2; fail "the installed corvel did not end cleanly"; }
for exe in EmTerm/Emterm.exe HideTerm/HideTerm.exe MopTerm/MopTerm.exe Tessaro/Tessaro.exe; do
  [ -x "$home/engines/$exe" ] || fail "the first start did not place $exe"
done
grep -q 'installed the engines' "$root/err.txt" || fail "the placing was not reported"
if grep -q 'installed the engines' "$root/out.txt"; then fail "the report went to the console"; fi
echo "install layout ok"
