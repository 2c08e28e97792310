#!/bin/bash
# Runs a Windows program of the build under wine64, in a Wine prefix of the build's own.
#
# Usage: wine-run.sh --prefix DIR PROGRAM.exe [ARGUMENTS...]
#        wine-run.sh --prefix DIR --setup     (only makes the prefix ready; the build does this)
#
# CMake uses this as the cross-compiling emulator, so CTest (and test discovery) start every
# Windows test through it. The first run creates the prefix under a lock (wineboot takes a while);
# later runs reuse it. The prefix is set up for fast, quiet, deterministic runs: no Mono or Gecko
# installer, no desktop menu entries, no crash dialog, windows not managed by a window manager,
# Tahoma and Marlett installed, no debug output.
#
# Display: when DISPLAY is set (a desktop, or `xvfb-run -a ctest ...` as .ci/windows-tests.sh
# does), Wine draws real windows on it, so window tests can take screenshots. When DISPLAY is
# unset, the prefix switches to Wine's null graphics driver: windows, message boxes and the file
# dialog still work in-process, nothing is drawn, and GetDC on the screen yields no pixels. Tests
# that need pixels can check the environment variable SLOTWRIGHT_WINE_GRAPHICS ("x11" or "null"),
# which Wine passes on to the program.
#
# The wineserver is started here with its output sent to /dev/null: a server that wine64 starts
# by itself inherits CTest's output pipe, and CTest then waits for the server to exit after every
# test. It stays up for 30 seconds after the last program ends, so consecutive tests share it.
set -euo pipefail

if [[ $# -lt 3 || $1 != --prefix ]]; then
  echo "usage: $0 --prefix DIR PROGRAM.exe [ARGUMENTS...] | --setup" >&2
  exit 2
fi
prefix=$2
shift 2

wine_folder=/usr/lib/wine
export WINELOADER=$wine_folder/wine64
export WINESERVER=$wine_folder/wineserver64
if [[ ! -x $WINELOADER ]]; then
  echo "wine-run.sh: $WINELOADER not found (Debian package wine64)" >&2
  exit 2
fi

mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
# CI may run as root with HOME unset; Wine wants a home, and must not touch the real one.
export HOME=${HOME:-$WINEPREFIX/home}
mkdir -p "$HOME"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
unset WINEDLLPATH

if [[ -n ${DISPLAY:-} ]]; then
  graphics=x11
else
  graphics=null
fi
export SLOTWRIGHT_WINE_GRAPHICS=$graphics

start_server() {
  # A second server would wait for the first to exit before it takes over, so start one only
  # when none runs ("-k0" sends no signal, it only asks whether a server is there).
  if ! "$WINESERVER" -k0 >/dev/null 2>&1 9>&-; then
    "$WINESERVER" -p30 </dev/null >/dev/null 2>&1 9>&-
    # The session's system programs (services, the desktop's explorer.exe) inherit the output of
    # the program that starts them and live as long as the server; started by a test, they would
    # keep CTest waiting on that test's output. So a quiet program that asks for the desktop
    # starts them first.
    "$WINELOADER" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 9>&- || true
  fi
}

# The setup lock (descriptor 9) is closed for everything started here: a server holding it would
# keep the next run waiting until the server exits.

# Runs a Wine tool during setup, its chatter kept in the prefix's setup log.
run_tool() {
  "$WINELOADER" "$@" </dev/null >>"$WINEPREFIX/setup.log" 2>&1 9>&-
}

write_registry() {
  local file=$WINEPREFIX/slotwright-settings.reg
  {
    printf 'REGEDIT4\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
    if [[ $graphics == null ]]; then
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="null"\r\n\r\n'
    else
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"=-\r\n\r\n'
    fi
  } >"$file"
  run_tool regedit /S "$(basename "$file")"
}

link_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  mkdir -p "$fonts"
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [[ -f /usr/share/wine/fonts/$font ]]; then ln -sf "/usr/share/wine/fonts/$font" "$fonts/$font"; fi
  done
}

ready_mark=$WINEPREFIX/.slotwright-ready
mode_mark=$WINEPREFIX/.slotwright-graphics
{
  flock 9
  if [[ ! -f $ready_mark ]]; then
    echo "wine-run.sh: creating the Wine prefix $WINEPREFIX (once per build folder)" >&2
    # A server that ends a second after its last program, so that waiting for it below is short.
    "$WINESERVER" -k >/dev/null 2>&1 9>&- || true
    "$WINESERVER" -p1 </dev/null >/dev/null 2>&1 9>&-
    run_tool wineboot --init
    link_fonts
    (cd "$WINEPREFIX" && write_registry)
    # Let the server write the registry to disk before the prefix counts as ready.
    "$WINESERVER" -w 9>&-
    echo "$graphics" >"$mode_mark"
    touch "$ready_mark"
  elif [[ $(cat "$mode_mark" 2>/dev/null) != "$graphics" ]]; then
    # A running desktop keeps the driver it started with: end the session, switch, start anew.
    "$WINESERVER" -k >/dev/null 2>&1 9>&- || true
    "$WINESERVER" -p1 </dev/null >/dev/null 2>&1 9>&-
    (cd "$WINEPREFIX" && write_registry)
    "$WINESERVER" -w 9>&-
    echo "$graphics" >"$mode_mark"
  fi
  start_server
} 9>"$WINEPREFIX.lock"

if [[ $1 == --setup ]]; then exit 0; fi
exec "$WINELOADER" "$@"
