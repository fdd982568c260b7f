#!/usr/bin/env bash
# Installs what is missing, builds, and starts Nuvex on the demo portfolio.
# Extra arguments go to nuvex, e.g. `bash tools/demo.sh --lang de`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target nuvex demo -j"$(nproc)"
exec ./build/src/app/nuvex "$@" build/examples/demo.nvx
