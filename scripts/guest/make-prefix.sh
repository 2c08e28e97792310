#!/bin/bash
# Runs in the guest while its image is built: makes the 32-bit Wine prefixes the tests use, one
# at 96 dpi and one at 144 dpi, set up as the tests' own runner sets up every prefix
# (cmake/wine-run.sh), on an Xvfb display.
set -euo pipefail
source /share/display.sh
for dpi in 96 144; do
  SLOTWRIGHT_DPI=$dpi SLOTWRIGHT_WINE_ARCH=win32 bash /share/wine-run.sh --prefix /root/wine-prefix --setup
done
