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
  # before test discovery and ended while its display still exists: the first DPI's on this
  # display, each other's on an Xvfb display of its own, so that window tests at different DPIs
  # run at once (one at a time at each DPI) without taking each other's focus.
  mapfile -t dpis <build/windows-x64/window-test-dpis.txt
  wine_run() { cmake/wine-run.sh --prefix "$wine_prefix" "$@"; }
  declare -A display_of
  display_of[${dpis[0]}]=${DISPLAY:-}
  displays=()
  stop_sessions() {
    for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi wine_run --stop; done
    for display in "${displays[@]}"; do kill "$display" 2>/dev/null || true; done
  }
  trap stop_sessions EXIT
  if [[ -n ${DISPLAY:-} ]]; then
    for dpi in "${dpis[@]:1}"; do
      number_file=$(mktemp)
      Xvfb -displayfd 5 $screen -nolisten tcp 5>"$number_file" 2>/dev/null &
      displays+=($!)
      for ((try = 0; try < 100; try++)); do
        if [[ -s $number_file ]]; then break; fi
        sleep 0.1
      done
      if [[ ! -s $number_file ]]; then
        echo "windows-tests.sh: Xvfb gave no display for the tests at $dpi dpi" >&2
        exit 1
      fi
      display_of[$dpi]=:$(head -n 1 "$number_file")
      rm -f "$number_file"
    done
  fi
  # All set up first: a new prefix is made as a copy of the first, which must be idle then.
  for dpi in "${dpis[@]}"; do SLOTWRIGHT_DPI=$dpi wine_run --setup; done
  for dpi in "${dpis[@]}"; do
    DISPLAY=${display_of[$dpi]:-${DISPLAY:-}} SLOTWRIGHT_DPI=$dpi wine_run --start
  done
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
