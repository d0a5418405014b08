#!/usr/bin/env bash
# Writes a picture of every window, taken by the offscreen widget tests, into docs/screenshots/
# and docs/index.html, a page that shows them all.
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/setup.sh "$build" >/dev/null

shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
# Every widget suite writes its pictures while it checks them.
find "$build/tests" -type f -executable -name '*_widget_tests' | sort | while read -r suite; do
  QT_QPA_PLATFORM=offscreen "$suite" --gtest_brief=1 >/dev/null 2>&1 ||
    echo "screenshots: $suite failed; its pictures may be missing" >&2
done

mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
cp "$shots"/*.png docs/screenshots/

{
  cat <<'HTML'
<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>Corvel: the windows</title>
<style>
  body { font-family: sans-serif; margin: 2em; background: #f4f4f4; }
  figure { display: inline-block; margin: 1em; padding: 1em; background: #fff;
           box-shadow: 0 1px 4px rgba(0,0,0,.2); vertical-align: top; }
  figcaption { margin-top: .5em; font-size: 90%; color: #333; }
  img { max-width: 100%; }
</style>
</head>
<body>
<h1>Corvel: the windows</h1>
<p>Each picture is taken by the widget tests (offscreen) while they check the window; run
<code>scripts/screenshots.sh</code> to make them again.</p>
HTML
  for png in docs/screenshots/*.png; do
    name=$(basename "$png" .png)
    printf '<figure><img src="screenshots/%s.png" alt="%s"><figcaption>%s</figcaption></figure>\n' \
      "$name" "$name" "$name"
  done
  echo '</body>'
  echo '</html>'
} > docs/index.html
echo "screenshots: $(ls docs/screenshots | wc -l) pictures in docs/screenshots, shown by docs/index.html"
