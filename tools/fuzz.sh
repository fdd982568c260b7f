#!/usr/bin/env bash
# Fuzzes the readers of outside data with libFuzzer, ASan and UBSan.
#
#   bash tools/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 600); TARGETs from portfolio_file quotes_file card_text import_csv
# quotes_source (default all, one after another). Builds into build-fuzz/ with clang, seeds each
# corpus from the demo portfolio, and copies every crash, leak or timeout input into
# tests/data/fuzz/<target>/, where the replay test (test_fuzz_replay) runs it from then on.
# Exit status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

all_targets=(portfolio_file quotes_file card_text import_csv quotes_source)
seconds=600
if (($#)) && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=()
for t in "$@"; do
  t=${t#fuzz_}
  [[ " ${all_targets[*]} " == *" $t "* ]] || { echo "unknown target $t (${all_targets[*]})" >&2; exit 2; }
  targets+=("$t")
done
((${#targets[@]})) || targets=("${all_targets[@]}")

# Packages: the project's own, then clang with its sanitizer and libFuzzer runtimes.
bash tools/deps.sh
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
updated=0
install_missing() {
  local missing=()
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  if ((!updated)); then
    $sudo apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
install_missing clang
clang_major=$(clang++ -dumpversion | cut -d. -f1)
install_missing "libclang-rt-${clang_major}-dev"

build=$root/build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNUVEX_FUZZ=ON -DNUVEX_BUILD_BENCH=OFF -DNUVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target nuvex-cli "${targets[@]/#/fuzz_}"

# Seeds from the demo. The command-line tool is built with the sanitizers too; its leaks are not
# what this run is after.
cli() { ASAN_OPTIONS=detect_leaks=0 "$build/src/cli/nuvex-cli" --locale en_US "$@"; }
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{portfolio_file,quotes_file,card_text,import_csv,quotes_source}
cp examples/demo.csv "$seeds/import_csv/demo.csv"
demo=$seeds/portfolio_file/demo.nvx
cli new "$demo" >/dev/null
cli import "$demo" examples/demo.csv >/dev/null
cli new "$seeds/portfolio_file/empty.nvx" >/dev/null
quotes=$(cli quotes "$demo" create)
mv "$quotes" "$seeds/quotes_file/demo.txt"
n=0
for segment in $(cli cards "$demo" | awk '$1 ~ /^[0-9]+$/ { print $1 }' | head -n 3); do
  n=$((n + 1))
  cli copy "$demo" "$segment" >"$seeds/card_text/card$n.txt"
  ASAN_OPTIONS=detect_leaks=0 "$build/src/cli/nuvex-cli" --locale de_DE --lang de copy "$demo" "$segment" \
    >"$seeds/card_text/karte$n.txt"
done
# A quotes source begins with the settings bytes of fuzzQuotesSource: flags (bit 0 best match,
# bit 1 debug, bits 2-4 decimal sign), numbers after the quote, lines per set, exact from + 2,
# exact to + 2, best-match characters.
source_text='Stock quotes of the day
Rheintal Chemie AG;EUR;45.30;+0.5
Nordlicht Energie AG	EUR	12.85	-1.2%
"Orion Biotech N.V.",USD,"7,10",3
Euro Renten Invest 102.15 0.00
'
printf '\x00\x00\x01\x03\x16\x24%s' "$source_text" >"$seeds/quotes_source/exact.txt"
printf '\x03\x01\x01\x03\x16\x24%s' "$source_text" >"$seeds/quotes_source/best-debug.txt"
printf '\x04\x00\x02\x05\x10\x1e%s' "$source_text" >"$seeds/quotes_source/comma-two-lines.txt"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
summary=()
found=0
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  artifacts=$build/artifacts/$t
  log=$build/logs/$t.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  rm -f "$artifacts"/*
  cp "$seeds/$t"/* "$corpus"/
  # Inputs kept from earlier runs and the hand-made hard cases seed the run as well.
  if [ -d "tests/data/fuzz/$t" ] && [ -n "$(ls -A "tests/data/fuzz/$t")" ]; then
    cp "tests/data/fuzz/$t"/* "$corpus"/
  fi
  # A portfolio is bigger than the other inputs; the 100,000-character cases are replayed by the
  # test, not mutated here.
  max_len=16384
  [ "$t" = portfolio_file ] && max_len=65536
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  echo "=== fuzz_$t for ${seconds}s"
  start=$(date +%s)
  set +e
  "$build/fuzz/fuzz_$t" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" >"$log" 2>&1
  status=$?
  set -e
  elapsed=$(($(date +%s) - start))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$execs" ] || execs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  shopt -s nullglob
  finds=("$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*)
  shopt -u nullglob
  result="nothing found"
  if ((${#finds[@]})); then
    found=1
    mkdir -p "tests/data/fuzz/$t"
    cp "${finds[@]}" "tests/data/fuzz/$t/"
    result="FOUND: $(for f in "${finds[@]}"; do basename "$f"; done | tr '\n' ' ')(copied to tests/data/fuzz/$t/)"
  elif ((status != 0)); then
    found=1
    result="FAILED with status $status, no input saved (see $log)"
  fi
  line=$(printf '%-14s %12s execs in %5ss: %s' "$t" "${execs:-?}" "$elapsed" "$result")
  echo "$line"
  summary+=("$line")
done

echo
echo "=== summary (logs in $build/logs)"
printf '%s\n' "${summary[@]}"
exit "$found"
