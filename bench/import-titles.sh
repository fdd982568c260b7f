#!/usr/bin/env bash
# Peak memory and time of `nuvex-cli import` against the number of distinct titles: one row per
# title, so every row makes a card of its own. The CSV is generated into a temporary folder (and
# removed with it); the portfolio of 10 million cards takes about 7.6 GB there.
#
#   bash bench/import-titles.sh [BUILD_DIR] [TITLES...]
#     defaults: build, 1000000 10000000
#
# TMPDIR chooses the folder (the import's own sort runs go there as well).
set -euo pipefail
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 10000000)
cli="$build/src/cli/nuvex-cli"
[ -x "$cli" ] || { echo "no $cli; build first" >&2; exit 1; }
command -v /usr/bin/time > /dev/null || { echo "needs GNU time (package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf "%12s %12s %10s %12s\n" titles "CSV bytes" seconds "peak KiB"
for n in "${sizes[@]}"; do
    # Titles in a scrambled order, so that neither the rows nor the cards come sorted.
    awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) printf "T%09d,p,2020-01-01,1,10\n", (i * 7919) % n }' \
        > "$work/titles.csv"
    rm -f "$work/p.nvx"
    "$cli" new "$work/p.nvx" > /dev/null
    /usr/bin/time -f "%e %M" -o "$work/time" "$cli" --locale en_US import "$work/p.nvx" "$work/titles.csv" \
        > /dev/null
    read -r secs kib < "$work/time"
    printf "%12d %12d %10s %12d\n" "$n" "$(stat -c %s "$work/titles.csv")" "$secs" "$kib"
    rm -f "$work/p.nvx" "$work/titles.csv"
done
