#!/usr/bin/env bash
# Whole-process figures for nuvex-cli on a generated portfolio, next to plain reads of the file.
#   bash bench/compare.sh [BUILD_DIR] [CARDS]      (defaults: build, 2000 cards of 30 lines)
set -euo pipefail
build=${1:-build}
cards=${2:-2000}
cli="$build/src/cli/nuvex-cli"
[ -x "$cli" ] || { echo "no $cli; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$cards" 'BEGIN {
  for (k = 0; k < n; k++)
    for (i = 1; i <= 30; i++) {
      type = (i % 4 == 0) ? "d" : "p"
      printf "Card %05d,%s,%d-%02d-%02d,%d,%d.%02d,line %d\n", k, type, 1990 + i, 1 + i % 12, 1 + (i * 7) % 28, 5 + (k + i) % 20, 100 + (k * 7 + i) % 900, i % 100, i
    }
}' > "$work/big.csv"

t() { # label, command...
  local label=$1; shift
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  awk -v l="$label" -v ns=$((end - start)) 'BEGIN { printf "%-34s %8.3f s\n", l, ns / 1e9 }'
}

"$cli" new "$work/big.nvx"
t "import $cards cards x 30 lines" "$cli" --locale en_US import "$work/big.nvx" "$work/big.csv"
bytes=$(stat -c %s "$work/big.nvx")
echo "file: $bytes bytes"
t "cat (bytes, page cache)" cat "$work/big.nvx"
t "nuvex-cli info" "$cli" info "$work/big.nvx"
t "nuvex-cli cards" "$cli" cards "$work/big.nvx"
t "nuvex-cli cards --json" "$cli" cards "$work/big.nvx" --json
t "nuvex-cli show (one card)" "$cli" show "$work/big.nvx" 1 --json
t "nuvex-cli yield (one card)" "$cli" yield "$work/big.nvx" 1 --sale-date 2030-01-01 --sale-price 50
