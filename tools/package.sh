#!/usr/bin/env bash
# Builds the Debian package (CPack) and checks it: control fields and file list with dpkg-deb,
# then lintian when it is installed. Usage: tools/package.sh [BUILD_DIR]   (default build-pkg)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-pkg}
jobs=${JOBS:-2}

cmake -S . -B "$build" -DNUVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target nuvex nuvex-cli setup nuvex-install
rm -f "$build"/nuvex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/nuvex_*.deb)
echo "package: $deb"

fail=0
check() { # check WHAT EXPECTED ACTUAL
  if [[ "$3" != $2 ]]; then echo "FAIL $1: expected '$2', got '$3'"; fail=1; else echo "ok   $1"; fi
}
check Package "nuvex" "$(dpkg-deb -f "$deb" Package)"
check Version "3.22*" "$(dpkg-deb -f "$deb" Version)"
check Architecture "$(dpkg --print-architecture)" "$(dpkg-deb -f "$deb" Architecture)"
check Maintainer "*<*@*>" "$(dpkg-deb -f "$deb" Maintainer)"
check Description "portfolio manager for private investors*" "$(dpkg-deb -f "$deb" Description | head -1)"
# Computed by dpkg-shlibdeps: the C++ run time and Qt's widgets library at least.
check Depends "*libc6*libqt6widgets6*" "$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sort | tr '\n' ',')"

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort)
expected=(
  /usr/bin/nuvex /usr/bin/nuvex-cli /usr/lib/nuvex/plugins/nuvex-charts.so
  /usr/libexec/nuvex/setup /usr/libexec/nuvex/nuvex-install /usr/libexec/nuvex/setup.inf
  /usr/share/applications/nuvex.desktop /usr/share/mime/packages/nuvex.xml
  /usr/share/icons/hicolor/scalable/apps/nuvex.svg
  /usr/share/icons/hicolor/16x16/apps/nuvex.png /usr/share/icons/hicolor/32x32/apps/nuvex.png
  /usr/share/icons/hicolor/48x48/apps/nuvex.png /usr/share/icons/hicolor/64x64/apps/nuvex.png
  /usr/share/icons/hicolor/128x128/apps/nuvex.png /usr/share/icons/hicolor/256x256/apps/nuvex.png
  /usr/share/doc/nuvex/README.md /usr/share/doc/nuvex/copyright /usr/share/doc/nuvex/changelog.gz
  /usr/share/man/man1/nuvex.1.gz /usr/share/man/man1/nuvex-cli.1.gz
  /usr/share/bash-completion/completions/nuvex-cli
)
check "file list" "$(printf '%s\n' "${expected[@]}" | sort)" "$files"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
check "desktop entry opens .nvx" "*MimeType=application/x-nuvex-portfolio;*" "$(cat "$tmp/usr/share/applications/nuvex.desktop")"
check "MIME glob" "*<glob pattern=\"*.nvx\"/>*" "$(cat "$tmp/usr/share/mime/packages/nuvex.xml")"
check "programs stripped" "*, stripped" "$(file -b "$tmp/usr/bin/nuvex")"
# The installed tool finds its drawing library from where it is installed.
"$tmp/usr/bin/nuvex-cli" new "$tmp/p.nvx" > /dev/null
"$tmp/usr/bin/nuvex-cli" tdev "$tmp/p.nvx" --png "$tmp/chart.png" > /dev/null 2> "$tmp/chart.err" || true
check "installed nuvex-cli draws charts" "PNG image data*" "$(file -b "$tmp/chart.png" 2>&1; cat "$tmp/chart.err")"

if command -v lintian >/dev/null; then
  echo "lintian:"
  lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" | tee "$tmp/lintian.txt" || true
  if grep -q '^E:' "$tmp/lintian.txt"; then echo "FAIL lintian reports errors"; fail=1; fi
else
  echo "lintian not installed: skipped (apt-get install lintian)"
fi
exit $fail
