#!/usr/bin/env bash
# Saves pictures of the windows (both languages, with and without a portfolio; the card editor in
# its main states, also framed by a window manager, the summary, the quotes window and its list
# of prices, the statistics after a run, the analysis definition in both modes (predefined and
# custom), the result window with pie, bar chart, diagram and list on the demo portfolio, also made
# larger, and the print-outs as PDF with PNG pages) into build/screenshots/, drawn on a virtual
# display; and the hard cases of the charts as the PNG export draws them: a bar chart with long
# titles and a REST row, one whose REST amount is wider than slot 1's, a time development whose
# curves end close together.
# Usage: tools/screenshots.sh [BUILD_DIR]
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
# Charts whose texts crowd: 26-character titles with six-digit amounts and a REST row; a REST
# amount far wider than slot 1's; the demo's year 2023, where expense and ten times the dividends
# end close together.
cli="$build/src/cli/nuvex-cli"
if [ -x "$cli" ]; then
  crowded=$(mktemp -d)
  "$cli" --locale en_US new "$crowded/long-titles.nvx" >/dev/null
  "$cli" --locale en_US import "$crowded/long-titles.nvx" examples/long-titles.csv >/dev/null
  "$cli" --locale en_US new "$crowded/rest-wider.nvx" >/dev/null
  "$cli" --locale en_US import "$crowded/rest-wider.nvx" examples/rest-wider.csv >/dev/null
  for lang in en de; do
    locale=en_US
    [ "$lang" = de ] && locale=de_DE
    for chart in pie bar; do
      "$cli" --lang "$lang" --locale "$locale" topten "$crowded/long-titles.nvx" --analysis dividends \
        --until 2024-12-31 --chart "$chart" --png "$out/chart-$chart-long-titles-$lang.png" >/dev/null
    done
    "$cli" --lang "$lang" --locale "$locale" topten "$crowded/rest-wider.nvx" --analysis earnings \
      --until 2024-12-31 --chart bar --png "$out/chart-bar-rest-wider-$lang.png" >/dev/null
    if [ -f "$demo" ]; then
      "$cli" --lang "$lang" --locale "$locale" tdev "$demo" --until 2023-12-31 \
        --png "$out/chart-tdev-close-ends-$lang.png" >/dev/null
    fi
  done
  rm -rf "$crowded"
fi
# The card window as a window manager frames it (Openbox): the caption and the close box must lie
# on the screen. The whole screen is saved, so the frame shows.
framed_card() {
  openbox >/dev/null 2>&1 &
  local wm=$!
  "$nuvex" --lang "$1" --card 1 "$demo" &
  local app=$!
  if timeout 20 xdotool search --sync --name '^Nuvex-(Card|Karte) ' >/dev/null; then
    sleep 2 # the manager frames the window, the program places it again
    import -window root "$out/card-framed-$1.png"
  else
    echo "the card window did not appear ($1)" >&2
  fi
  kill "$app" "$wm" 2>/dev/null || true
  wait "$app" "$wm" 2>/dev/null || true
}
if [ -f "$demo" ] && command -v openbox >/dev/null && command -v xdotool >/dev/null \
  && command -v import >/dev/null; then
  for lang in en de; do
    # xvfb-run is a plain shell script: the function goes along as text.
    XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1024x768x24" \
      bash -c "nuvex=$nuvex demo=$demo out=$out; $(declare -f framed_card); framed_card $lang"
  done
else
  echo "openbox, xdotool or ImageMagick's import missing: no framed card window" >&2
fi
# Print-outs saved as PDF beside the pictures, turned into PNG pages to look at.
if command -v pdftoppm >/dev/null; then
  for pdf in "$out"/*.pdf; do
    [ -f "$pdf" ] && pdftoppm -png -r 60 "$pdf" "${pdf%.pdf}-page"
  done
fi
ls "$out"
