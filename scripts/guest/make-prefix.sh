#!/bin/bash
# Runs in the guest while its image is built: makes the 32-bit Wine prefixes the tests use, one for
# each DPI of the window tests' list (cmake/window-test-dpis.txt), set up as the
# tests' own runner sets up every prefix (cmake/wine-run.sh). The runner makes each after the first
# as a copy of it: making a prefix takes minutes under the emulator.
set -euo pipefail
export SLOTWRIGHT_WINE_ARCH=win32
while read -r dpi; do
  status=0
  SLOTWRIGHT_DPI=$dpi bash /share/wine-run.sh --prefix /root/wine-prefix --setup || status=$?
  if [[ $status != 0 ]]; then
    # What Wine said while it made or set up the prefix, for the host's log.
    echo "make-prefix.sh: the prefix at $dpi dpi failed (status $status); Wine's output:" >&2
    cat /root/wine-prefix*/setup.log >&2 2>/dev/null || true
    exit "$status"
  fi
done < <(grep -E '^[0-9]+$' /share/window-test-dpis.txt)
