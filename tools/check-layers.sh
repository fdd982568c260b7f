#!/usr/bin/env bash
# Fails when a core file includes a layer above its own: each layer may use only the ones below
# it (or its own). AppState, the program's state, sits with the reports that take it.
set -euo pipefail
cd "$(dirname "$0")/../src/core"

rank() {
    case "$1" in
        text | ui) echo 0 ;;
        format | help) echo 1 ;;
        portfolio) echo 2 ;;
        card) echo 3 ;;
        quotes | tools) echo 4 ;;
        summary | analysis | AppState.h) echo 5 ;;
        *) echo "unknown layer: $1" >&2; exit 2 ;;
    esac
}

status=0
while IFS= read -r file; do
    own=$(rank "${file%%/*}")
    while IFS= read -r target; do
        [ -n "$target" ] || continue
        if [ "$(rank "$target")" -gt "$own" ]; then
            echo "$file includes core/$target, a layer above its own" >&2
            status=1
        fi
    done < <(sed -n 's|^#include "core/\([^/"]*\).*|\1|p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
[ "$status" = 0 ] && echo "core layers: no include runs upwards"
exit "$status"
