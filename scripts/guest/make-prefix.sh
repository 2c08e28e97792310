#!/bin/bash
# Runs in the guest while its image is built: makes the 32-bit Wine prefixes the tests use, one
# at 96 dpi and one at 144 dpi, set up as the tests' own runner sets up every prefix
# (cmake/wine-run.sh), on an Xvfb display. The second starts as a copy of the first: making a
# prefix takes minutes under the emulator, and the runner sets a copy up for its own DPI.
set -euo pipefail
source /share/display.sh
export SLOTWRIGHT_WINE_ARCH=win32
readonly prefix=/root/wine-prefix
bash /share/wine-run.sh --prefix "$prefix" --setup
cp -a "$prefix" "$prefix-144dpi"
SLOTWRIGHT_DPI=144 bash /share/wine-run.sh --prefix "$prefix" --setup
