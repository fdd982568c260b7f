#!/usr/bin/env bash
# Saves pictures of the windows (both languages, with and without a portfolio; the card editor in
# its main states, also framed by a window manager, the summary, the statistics after a run, the
# analysis definition in both modes (predefined and custom), the result window with pie, bar chart, diagram and list on the demo
# portfolio, and the print-outs as PDF with PNG pages) into build/screenshots/, drawn on a virtual
# display. Usage: tools/screenshots.sh [BUILD_DIR]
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
