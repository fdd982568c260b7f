#!/usr/bin/env bash
# Whole-process timings of the report commands on generated portfolios, next to the same
# transactions summed by awk (one pass over a CSV), ledger and hledger (journal with prices).
#
#   bash bench/reports.sh [BUILD_DIR] [SIZES] [LEDGER_SIZES]
#     defaults: build, "1000 10000 50000", "1000"
#
# Every card has 30 lines (purchases, dividends, a fee; every third card is sold out at the end);
# the quotes file has a line for every card still held. Peak memory is the maximum resident set
# size reported by GNU time. Each command runs REPS times (default 3) and the fastest run counts,
# so that other load on the machine disturbs the figures less.
#
# At the end a table sets every one-pass report against `cat FILE > /dev/null` of the same file
# (the time to read the bytes at all), the time development (today and in a year of the data) against one statistics run, and shows
# the import's peak memory.
set -euo pipefail
build=${1:-build}
sizes=${2:-"1000 10000 50000"}
ledger_sizes=${3:-"1000"}
reps=${REPS:-3}
cli="$build/src/cli/nuvex-cli"
[ -x "$cli" ] || { echo "no $cli; build first" >&2; exit 1; }
command -v /usr/bin/time > /dev/null || { echo "needs GNU time (package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One generator writes four views of the same transactions: the import CSV, a signed CSV for awk,
# the price list, and a ledger journal with one price per security.
generate() { # cards dir
    awk -v n="$1" -v dir="$2" 'BEGIN {
    imp = dir "/import.csv"; sig = dir "/signed.csv"; prices = dir "/prices.csv"; jn = dir "/journal.ledger"
    quotes = dir "/portfolio.txt"
    print "title,type,date,quantity,amount,comment" > imp
    printf "***Temporary Nuvex file of specified stock quotes.  Decimal symbol always \x27.\x27!  FORMAT (26+11[+11] columns) see below.  Date: 12/13/2026\r\n" > quotes
    printf "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]\r\n" > quotes
    for (k = 0; k < n; k++) {
        title = sprintf("Security %06d", k)
        sym = sprintf("\"S%06d\"", k)
        held = 0
        for (i = 1; i <= 30; i++) {
            date = sprintf("%d-%02d-%02d", 1995 + i - (i > 28 ? 1 : 0), 1 + (k + i) % 12, 1 + (k * 3 + i) % 28)
            jdate = date; gsub("-", "/", jdate)
            price = 10 + (k * 7 + i * 13) % 400 + (i % 100) / 100
            if (i == 30 && k % 3 == 0) {
                q = held; amt = q * (price + 5)
                printf "%s,s,%s,%d,%.2f,sold out\n", title, date, q, amt >> imp
                printf "%s,s,%d,%.2f\n", title, q, amt >> sig
                printf "%s %s sale\n    Assets:Portfolio  %d %s @ %.2f EUR\n    Income:Gains  %.2f EUR\n    Assets:Cash  %.2f EUR\n\n", jdate, title, -q, sym, price, -(amt - q * price), amt >> jn
                held = 0
            } else if (i % 5 == 0 && held > 0) {
                amt = held * 0.35 + (k % 7)
                printf "%s,d,%s,%d,%.2f,dividend\n", title, date, held, amt >> imp
                printf "%s,d,0,%.2f\n", title, amt >> sig
                printf "%s %s dividend\n    Income:Dividends  %.2f EUR\n    Assets:Cash\n\n", jdate, title, -amt >> jn
            } else if (i == 29) {
                amt = 4.5
                printf "%s,d,%s,%d,-%.2f,fee\n", title, date, held, amt >> imp
                printf "%s,d,0,-%.2f\n", title, amt >> sig
                printf "%s %s fee\n    Expenses:Fees  %.2f EUR\n    Assets:Cash\n\n", jdate, title, amt >> jn
            } else {
                q = 5 + (k + i) % 20; amt = q * price
                printf "%s,p,%s,%d,%.2f,buy\n", title, date, q, amt >> imp
                printf "%s,p,%d,-%.2f\n", title, q, amt >> sig
                printf "%s %s purchase\n    Assets:Portfolio  %d %s @ %.2f EUR\n    Assets:Cash\n\n", jdate, title, q, sym, price >> jn
                held += q
            }
        }
        today = 20 + (k * 11) % 300 + (k % 100) / 100
        printf "%s,%.2f\n", title, today >> prices
        printf "P 2026/12/13 %s %.2f EUR\n", sym, today >> jn
        if (held > 0)
            printf "%-26s%11s%11s\r\n", title, sprintf(" %.2f", today), "" >> quotes
    }
}'
}

# Sums shares and amounts per security in one pass, values the held ones with the price list.
awk_sum='BEGIN { FS = "," }
FNR == NR { price[$1] = $2; next }
{ sh[$1] += ($2 == "p") ? $3 : ($2 == "s") ? -$3 : 0; bal[$1] += $4 }
END {
    for (t in bal) {
        cost += bal[t]
        if (sh[t] != 0) { v = sh[t] * price[t]; value += v; held++ }
    }
    printf "%d held, balance %.2f, value %.2f\n", held, cost, value
}'

# CPU time (task-clock) of the command alone, without the process that starts it, where perf can
# count it; the "x cat" table prefers it, since the wall time of a short run also holds the start of
# the measuring wrapper.
perf_ok=0
perf stat -x, -e task-clock true > /dev/null 2>&1 && perf_ok=1
cpu_ms() { # command... -> milliseconds
    perf stat -x, -e task-clock -o "$work/perf" "$@" > /dev/null 2>&1 || return 1
    awk -F, '/task-clock/ { print $1 }' "$work/perf"
}

declare -A secs mem cpus
# Run before every timed run of a command (timed or counted), outside the measurement.
before_each=:
run() { # key label command...
    local key=$1 label=$2; shift 2
    local start end s m best=NA bestm=0 i
    for ((i = 0; i < reps; i++)); do
        $before_each
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/time" "$@" > "$work/out" 2> "$work/err" || {
            echo "  $label: failed ($(head -n 1 "$work/err"))"
            secs[$key]=NA
            return 0
        }
        end=$(date +%s%N)
        s=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')
        read -r m < "$work/time"
        if [ "$best" = NA ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; fi
        [ "$m" -gt "$bestm" ] && bestm=$m
    done
    secs[$key]=$best
    mem[$key]=$bestm
    local cpu=NA c
    if [ "$perf_ok" = 1 ]; then
        for ((i = 0; i < reps; i++)); do
            $before_each
            c=$(cpu_ms "$@") || break
            if [ "$cpu" = NA ] || awk -v a="$c" -v b="$cpu" 'BEGIN { exit !(a < b) }'; then cpu=$c; fi
        done
    fi
    cpus[$key]=$cpu
    printf "  %-44s %8.3f s %8d KiB  cpu %s ms\n" "$label" "$best" "$bestm" "$cpu"
}

new_portfolio() { # file
    rm -f "$1"
    "$cli" new "$1" > /dev/null
}

for n in $sizes; do
    dir="$work/$n"
    mkdir -p "$dir"
    generate "$n" "$dir"
    # Every run, timed or counted, imports into a new empty file: the portfolio then holds each
    # card once. Imported once each way; its time and peak memory are those of that run.
    before_each="new_portfolio $dir/portfolio.nvx"
    reps_before=$reps reps=1
    run "$n.import" "nuvex-cli import ($(stat -c %s "$dir/import.csv") bytes of CSV)" \
        "$cli" --locale en_US import "$dir/portfolio.nvx" "$dir/import.csv"
    reps=$reps_before before_each=:
    # The import's file goes to the disk now, not while the reports read it.
    sync
    echo "== $n cards x 30 lines: $(stat -c %s "$dir/portfolio.nvx") bytes, quotes file $(stat -c %s "$dir/portfolio.txt") bytes"
    f="$dir/portfolio.nvx"
    run "$n.cat" "cat FILE > /dev/null" cat "$f"
    run "$n.sum57" "nuvex-cli summary --flexi 5,7" "$cli" --locale en_US summary "$f" --flexi 5,7
    run "$n.sum1" "nuvex-cli summary --flexi 1" "$cli" --locale en_US summary "$f" --flexi 1
    run "$n.stats" "nuvex-cli stats" "$cli" --locale en_US stats "$f"
    run "$n.topten" "nuvex-cli topten --analysis dividends" "$cli" --locale en_US topten "$f" --analysis dividends
    run "$n.tdev" "nuvex-cli tdev" "$cli" --locale en_US tdev "$f"
    # A year with a line of every card in it: those cards are read again for the month it falls in.
    run "$n.tdevmid" "nuvex-cli tdev --until 2015-06-30" "$cli" --locale en_US tdev "$f" --until 2015-06-30
    run "$n.awk" "awk one pass (CSV + prices)" awk "$awk_sum" "$dir/prices.csv" "$dir/signed.csv"
    for m in $ledger_sizes; do
        if [ "$m" = "$n" ]; then
            if command -v ledger > /dev/null; then
                run "$n.ledger" "ledger -V balance" ledger -f "$dir/journal.ledger" -V balance
            fi
            if command -v hledger > /dev/null; then
                run "$n.hledger" "hledger bal -V" hledger -f "$dir/journal.ledger" bal -V
            fi
        fi
    done
    ratio() { # key against
        local a=${secs[$1]:-NA} b=${secs[$2]:-NA}
        if [ "$a" != NA ] && [ "$b" != NA ]; then
            awk -v a="$a" -v b="$b" -v l="$1 / $2" 'BEGIN { if (b > 0) printf "  ratio %-30s %6.2f\n", l, a / b }'
        fi
    }
    for k in sum57 sum1 stats topten; do ratio "$n.$k" "$n.awk"; done
    ratio "$n.tdev" "$n.awk"
    for k in ledger hledger; do
        [ -n "${secs[$n.$k]:-}" ] && ratio "$n.$k" "$n.awk"
    done
done

# Against the raw read of the same file: CPU time where perf counts it, else wall time.
echo
if [ "$perf_ok" = 1 ]; then clock=cpu; else clock=wall; fi
echo "== within N x of cat (fastest of $reps runs; x cat by $clock time)"
printf "%-34s %7s %9s %9s %8s %10s\n" report cards seconds "cpu ms" "x cat" "peak KiB"
ratio_of() { # key -> the time the ratios use
    if [ "$clock" = cpu ]; then echo "${cpus[$1]:-NA}"; else echo "${secs[$1]:-NA}"; fi
}
for n in $sizes; do
    for k in sum57:"summary --flexi 5,7" sum1:"summary --flexi 1" stats:stats topten:"topten dividends" \
        tdev:"tdev" tdevmid:"tdev --until 2015-06-30" import:import cat:cat; do
        key=${k%%:*} label=${k#*:}
        s=${secs[$n.$key]:-NA}
        [ "$s" = NA ] && continue
        a=$(ratio_of "$n.$key") c=$(ratio_of "$n.cat")
        awk -v l="$label" -v n="$n" -v s="$s" -v u="${cpus[$n.$key]:-NA}" -v a="$a" -v c="$c" -v m="${mem[$n.$key]}" \
            'BEGIN { x = (a != "NA" && c != "NA" && c > 0) ? sprintf("%.1f", a / c) : "-";
                     printf "%-34s %7d %9.3f %9s %8s %10d\n", l, n, s, u, x, m }'
    done
    for t in tdev:"tdev / stats" tdevmid:"tdev --until 2015-06-30 / stats"; do
        a=$(ratio_of "$n.${t%%:*}") b=$(ratio_of "$n.stats")
        if [ "$a" != NA ] && [ "$b" != NA ]; then
            awk -v n="$n" -v a="$a" -v b="$b" -v l="  ${t#*:}" \
                'BEGIN { printf "%-34s %7d %9s %9s %8s\n", l, n, "", "", sprintf("%.1f", a / b) }'
        fi
    done
done
