#!/usr/bin/env bash
# Installs what is missing, builds, and opens the demo portfolio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
demo=build/examples/demo.nvx
./build/src/cli/nuvex-cli info "$demo"
./build/src/cli/nuvex-cli cards "$demo"
