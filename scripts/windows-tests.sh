#!/usr/bin/env bash
# The Windows builds: the x86_64 build with its tests run under wine64, and the i686 release build.
#
# Without a display the tests run inside their own Xvfb (xvfb-run), so window tests draw real
# pixels and can take screenshots; cmake/wine-run.sh explains the Wine side.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly wine_prefix=build/windows-x64/wine-prefix
readonly screen="-screen 0 1280x1024x24"

if [[ ${1:-} == --run-tests ]]; then
  # The window tests run once per DPI, each in a prefix of its own; the build folder holds the
  # list in force (cmake/WineEmulator.cmake). Each prefix gets a Wine session for the run, begun
  # on this display before test discovery and ended while the display still exists.
  mapfile -t dpis <build/windows-x64/window-test-dpis.txt
  wine_run() { cmake/wine-run.sh --prefix "$wine_prefix" "$@"; }
  stop_sessions() { for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi wine_run --stop; done; }
  trap stop_sessions EXIT
  # All set up first: a new prefix is made as a copy of the first, which must be idle then.
  for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi wine_run --setup; done
  for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi wine_run --start; done
  # Every test runs once: a test that fails is a fault to find, not a run to repeat.
  ctest --preset windows-x64
  exit
fi

echo "== windows-x64 =="
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64
if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "$screen" "$0" --run-tests
else
  "$0" --run-tests
fi

echo "== windows-i686 =="
cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686
release=build/windows-i686/app/slotwright.exe
echo "$release: $(stat -c %s "$release") bytes; imports:" \
  $(i686-w64-mingw32-objdump -p "$release" | sed -n 's/^\s*DLL Name: //p')
