#!/usr/bin/env bash
# Saves pictures of the windows (both languages, with and without a portfolio; the card editor in
# its main states, the summary, the quotes window and its list of prices, the statistics after a
# run, the analysis definition in both modes (predefined and custom), the result window with pie,
# bar chart, diagram and list on the demo portfolio, and the print-outs as PDF with PNG pages) into
# build/screenshots/, drawn on a virtual display. Usage: tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
nuvex="$build/src/app/nuvex"
demo="$build/examples/demo.nvx"
out=build/screenshots
[ -x "$nuvex" ] || { echo "build nuvex first (tools/build.sh)" >&2; exit 1; }
mkdir -p "$out"
# A private settings folder: the runs below must not change the user's start-up language.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
for lang in en de; do
  XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1024x768x24" \
    "$nuvex" --lang "$lang" --screenshot "$out"
  if [ -f "$demo" ]; then
    XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1024x768x24" \
      "$nuvex" --lang "$lang" --screenshot "$out" "$demo"
  fi
done
# Print-outs saved as PDF beside the pictures, turned into PNG pages to look at.
if command -v pdftoppm >/dev/null; then
  for pdf in "$out"/*.pdf; do
    [ -f "$pdf" ] && pdftoppm -png -r 60 "$pdf" "${pdf%.pdf}-page"
  done
fi
ls "$out"
