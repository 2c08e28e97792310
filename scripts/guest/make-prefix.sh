#!/bin/bash
# Runs in the guest while its image is built: makes the 32-bit Wine prefix the tests use, set up
# as the tests' own runner sets up every prefix (cmake/wine-run.sh), on an Xvfb display.
set -euo pipefail
source /share/display.sh
SLOTWRIGHT_WINE_ARCH=win32 bash /share/wine-run.sh --prefix /root/wine-prefix --setup
