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
  # The window tests run once per DPI, each in a prefix of its own (cmake/WineEmulator.cmake).
  read -ra dpis <<<"$(sed -n 's/^SLOTWRIGHT_WINE_DPIS:STRING=//p' build/windows-x64/CMakeCache.txt | tr ';' ' ')"
  # Switch the prefixes to this display now, not during test discovery or the first test.
  for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi cmake/wine-run.sh --prefix "$wine_prefix" --setup; done
  status=0
  # Every test runs once: a test that fails is a fault to find, not a run to repeat.
  ctest --preset windows-x64 || status=$?
  # End the Wine sessions while their display still exists.
  for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi cmake/wine-run.sh --prefix "$wine_prefix" --stop; done
  exit "$status"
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
