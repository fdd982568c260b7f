#!/usr/bin/env bash
# Two nuvex-cli programs at one portfolio at the same moment, many times over: counts how often the
# outcome is one that the two commands, run one after the other in either order, could have given.
#
#   bash bench/races.sh [BUILD_DIR] [RUNS]      defaults: build, 20
#
#   delete + pack      delete segment 10 of 30 cards while another program shortens the file: the
#                      file checks clean, has one card fewer, and the card gone was at segment 10
#                      before or after the shortening.
#   upgrade + import   upgrade a 2.xx file while another program imports 20 cards: a 3.xx file
#                      that checks clean and holds the old cards and the 20 new ones.
#   convert + convert  two conversions by 2: every amount is 4 times what it was.
#   stats + import     statistics while 5,000 cards are imported: the figures before or after the
#                      import (or a refusal naming the busy file), never those of half an import.
set -uo pipefail
build=${1:-build}
runs=${2:-20}
cli="$(cd "$build" && pwd)/src/cli/nuvex-cli"
[ -x "$cli" ] || { echo "no $cli; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cards_csv() { # count prefix lines
    awk -v n="$1" -v p="$2" -v l="${3:-3}" 'BEGIN {
        for (k = 0; k < n; k++) for (i = 1; i <= l; i++)
            printf "%s %05d,p,2020-%02d-%02d,%d,%d.25\n", p, k, 1 + i % 12, 1 + i % 28, i, 10 * i + k }'
}

# A 2.xx file (version 2.10, narrow layout) of n one-segment cards, laid out byte by byte.
old_format() { # file cards
    python3 - "$1" "$2" <<'EOF'
import struct, sys
path, n = sys.argv[1], int(sys.argv[2])
text = lambda s: s.encode('cp1252').ljust(40, b' ')[:40]
recs = [struct.pack('<i', 7 * n) + b' ' * 36, text('Nuvex Version 2.10 (old)'), text('Nuvex Version 2.10'),
        text(''), text(''), text('initok-------------------------EndHeader')]
for k in range(n):
    head = ('Old %05d' % k).encode().ljust(26, b' ') + struct.pack('<hfff', 3, -10.0 - k, 0.0, 0.0)
    recs.append(head)
    slot = lambda i: struct.pack('<chhhhf', b'K', 1, 1 + i, 1, 2001, -(10.0 + k) / 3)
    recs.append(slot(0) + slot(1) + slot(2) + b'\0')
    recs += [b' ' * 39 + b'\0'] * 5
open(path, 'wb').write(b''.join(recs))
EOF
}

titles() { "$cli" cards "$1" --json | python3 -c 'import json,sys; print("\n".join(c["title"] for c in json.load(sys.stdin)))'; }
title_at() { "$cli" cards "$1" --json | python3 -c "import json,sys; print(next((c['title'] for c in json.load(sys.stdin) if c['segment']==$2), ''))"; }
card_count() { titles "$1" | grep -c . ; }

good=0; bad=0; refused=0
tally() { case $1 in good) good=$((good + 1)) ;; refused) refused=$((refused + 1)) ;; *) bad=$((bad + 1)) ;; esac; }
report() { printf '%-18s %3d runs: %3d as one after the other, %3d refused, %3d wrong\n' "$1" "$runs" "$good" "$refused" "$bad"; good=0; bad=0; refused=0; }

# delete + pack
for ((r = 0; r < runs; r++)); do
    rm -f p.nvx*; "$cli" new p.nvx > /dev/null
    cards_csv 30 Card | "$cli" import p.nvx - > /dev/null
    for s in 2 5 8; do "$cli" delete p.nvx "$s" > /dev/null 2>&1; done # free segments, not shortened
    before=$(titles p.nvx)
    unpacked=$(title_at p.nvx 10)
    cp p.nvx q.nvx; "$cli" pack q.nvx > /dev/null; packed=$(title_at q.nvx 10)
    "$cli" --yes delete p.nvx 10 > /dev/null 2>&1 & "$cli" pack p.nvx > /dev/null 2>&1; wait
    gone=$(comm -23 <(echo "$before" | sort) <(titles p.nvx | sort))
    if "$cli" check p.nvx > /dev/null 2>&1 && [ "$(card_count p.nvx)" -eq 26 ] \
        && { [ "$gone" = "$unpacked" ] || [ "$gone" = "$packed" ]; }; then tally good; else tally bad; fi
done
report "delete + pack"

# upgrade + import
cards_csv 20 New > new.csv
for ((r = 0; r < runs; r++)); do
    rm -f p.nv*; old_format p.nvx 30
    "$cli" upgrade p.nvx > /dev/null 2>&1 & "$cli" import p.nvx new.csv > /dev/null 2>&1; wait
    version=$("$cli" info p.nvx --json | python3 -c 'import json,sys; print(json.load(sys.stdin)["version"])')
    if "$cli" check p.nvx > /dev/null 2>&1 && [ "$(card_count p.nvx)" -eq 50 ] && [ "$version" = 3.22 ]; then
        tally good; else tally bad; fi
done
report "upgrade + import"

# convert + convert
for ((r = 0; r < runs; r++)); do
    rm -f p.nv*; "$cli" new p.nvx > /dev/null
    cards_csv 40 Card | "$cli" import p.nvx - > /dev/null
    "$cli" export p.nvx --csv | cut -d, -f5 > before.txt
    "$cli" convert p.nvx 2 > /dev/null 2>&1 & "$cli" convert p.nvx 2 > /dev/null 2>&1; wait
    "$cli" export p.nvx --csv | cut -d, -f5 > after.txt
    if paste -d' ' before.txt after.txt | tail -n +2 | awk '{ if ($2 + 0 != 4 * $1) exit 1 }'; then
        tally good; else tally bad; fi
done
report "convert + convert"

# stats + import
rm -f p.nv*; "$cli" new p.nvx > /dev/null
cards_csv 100 Held | "$cli" import p.nvx - > /dev/null
cp p.nvx base.nvx
cards_csv 5000 Many 5 > many.csv
"$cli" stats p.nvx --json > stats-before.json
"$cli" import p.nvx many.csv > /dev/null; "$cli" stats p.nvx --json > stats-after.json
for ((r = 0; r < runs; r++)); do
    cp base.nvx p.nvx; rm -f p.nvx-journal*
    "$cli" import p.nvx many.csv > /dev/null 2>&1 &
    sleep "0.$((RANDOM % 9))"
    if "$cli" stats p.nvx --json > stats.json 2> stats.err; then
        if cmp -s stats.json stats-before.json || cmp -s stats.json stats-after.json; then tally good; else tally bad; fi
    elif grep -q "another program" stats.err; then tally refused; else tally bad; fi
    wait
done
report "stats + import"
