#!/usr/bin/env bash
# Installs the Debian packages Nuvex builds, tests and runs with (only those missing).
set -euo pipefail
# qt6-qpa-plugins and libxcb-cursor0: the platform plugins the windows need at run time.
# qt6-translations-l10n: Qt's own texts (file dialogs, standard buttons) in German.
# dpkg-dev, file, lintian: tools/package.sh builds and checks the Debian package.
# shared-mime-info, desktop-file-utils: the installer refreshes the MIME and desktop caches.
# poppler-utils: the print tests read their PDFs back with pdftotext, pdfinfo, pdfimages, pdftoppm.
# qt6-svg-dev: nuvex-cli draws charts into SVG files.
# openbox, xdotool, x11-utils, imagemagick: windows looked at and tested under a real window manager
# (frame read with xprop/xwininfo, screenshots with import).
packages=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-qpa-plugins libxcb-cursor0 libgl-dev
          fonts-liberation xvfb xauth libgtest-dev libbenchmark-dev poppler-utils
          qt6-translations-l10n dpkg-dev file lintian shared-mime-info desktop-file-utils
          openbox xdotool x11-utils imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
