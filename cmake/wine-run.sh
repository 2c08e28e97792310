#!/bin/bash
# Runs a Windows program of the build under wine64, in a Wine prefix of the build's own.
#
# Usage: wine-run.sh --prefix DIR PROGRAM.exe [ARGUMENTS...]
#        wine-run.sh --prefix DIR --setup    only makes the prefix ready (the build does this)
#        wine-run.sh --prefix DIR --stop     ends the prefix's Wine session (end of a test run)
#
# CMake uses this as the cross-compiling emulator, so CTest (and test discovery) start every
# Windows test through it. The first run creates the prefix under a lock (wineboot takes a while);
# later runs reuse it. The prefix is set up for fast, quiet, deterministic runs: no Mono or Gecko
# installer, no desktop menu entries, no crash dialog, windows not managed by a window manager,
# Tahoma and Marlett installed, no debug output.
#
# Scaling: the environment variable SLOTWRIGHT_DPI (default 96) is the DPI the programs should
# see. Wine takes it from the prefix (HKCU\Control Panel\Desktop, LogPixels), one DPI per
# prefix, so any other DPI gets a prefix of its own beside DIR, named DIR-<dpi>dpi. Wine passes
# the variable on, so a test can check that the system reports the DPI it was meant to run at.
#
# Display: when DISPLAY is set (a desktop, or `xvfb-run -a ctest ...` as
# scripts/windows-tests.sh does), Wine draws real windows on it, so window tests can take
# screenshots. When DISPLAY is unset, the prefix switches to Wine's null graphics driver: windows,
# message boxes and the file dialog still work in-process, nothing is drawn, and the screen DC
# yields no pixels (GetPixel gives CLR_INVALID). Tests that need pixels can read the environment
# variable SLOTWRIGHT_WINE_GRAPHICS ("x11" or "null"), which Wine passes on to the program.
# Switching the prefix from one to the other takes a few seconds, which would fall on test
# discovery or the first test: run `wine-run.sh --prefix DIR --setup` under the new display first.
#
# Session: the wineserver and the session's system programs (services, the desktop's
# explorer.exe) are started here with their output sent to /dev/null. Started by a test instead,
# they would inherit CTest's output pipe, and CTest would wait for them to exit after that test.
# The server stays up for 30 seconds after the last program ends, so consecutive tests share it;
# a session begun for another display (or another Xvfb) is ended first.
#
# Desktop: Wine's explorer.exe owns the desktop window, and the server closes the desktop one
# second after explorer.exe is its last program. The next program must then start explorer.exe
# again, and waits for it at most 10 seconds; under a heavy load that start takes longer (8 to 12
# seconds measured on a loaded 2-core machine), and the program is left without a desktop
# window, so without windows. A keeper therefore holds the desktop between programs: cmd.exe
# waiting on input that comes only when it is told to exit, 30 seconds after the last program was
# started here (or it ends with the session). The session starts by waiting until the desktop
# window exists.
set -euo pipefail

if [[ $# -lt 3 || $1 != --prefix ]]; then
  echo "usage: $0 --prefix DIR {PROGRAM.exe [ARGUMENTS...] | --setup | --stop}" >&2
  exit 2
fi
prefix=$2
shift 2

# SLOTWRIGHT_WINE_ARCH=win32 runs 32-bit programs in a 32-bit prefix instead (the test guest,
# scripts/guest, does; this machine's kernel may run no 32-bit code).
wine_folder=/usr/lib/wine
export WINEARCH=${SLOTWRIGHT_WINE_ARCH:-win64}
case $WINEARCH in
  win64) export WINELOADER=$wine_folder/wine64 WINESERVER=$wine_folder/wineserver64 ;;
  win32) export WINELOADER=$wine_folder/wine WINESERVER=$wine_folder/wineserver32 ;;
  *) echo "wine-run.sh: SLOTWRIGHT_WINE_ARCH must be win64 or win32" >&2; exit 2 ;;
esac
if [[ ! -x $WINELOADER ]]; then
  echo "wine-run.sh: $WINELOADER not found (Debian package wine${WINEARCH#win})" >&2
  exit 2
fi

dpi=${SLOTWRIGHT_DPI:-96}
if [[ ! $dpi =~ ^[1-9][0-9]*$ ]]; then
  echo "wine-run.sh: SLOTWRIGHT_DPI must be a number of dots per inch, not '$dpi'" >&2
  exit 2
fi
if [[ $dpi != 96 ]]; then prefix=$prefix-${dpi}dpi; fi

mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
# Wine wants a home; CI may run as root with HOME unset.
export HOME=${HOME:-$WINEPREFIX/home}
mkdir -p "$HOME"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEDLLPATH

if [[ -n ${DISPLAY:-} ]]; then
  graphics=x11
else
  graphics=null
fi
export SLOTWRIGHT_WINE_GRAPHICS=$graphics
# xvfb-run gives every run its own authority file, so it tells one Xvfb from the next on :99.
session=$graphics:${DISPLAY:-}:${XAUTHORITY:-}

ready_mark=$WINEPREFIX/.slotwright-ready
# The settings last written into the prefix: the graphics driver and the DPI. A prefix copied
# from one of another DPI is set up again for its own.
settings_mark=$WINEPREFIX/.slotwright-settings
settings="$graphics ${dpi}dpi"
session_mark=$WINEPREFIX/.slotwright-session
keeper_mark=$WINEPREFIX/.slotwright-keeper
last_start_mark=$WINEPREFIX/.slotwright-last-start

# Everything started below runs with the lock's descriptor 9 closed: a server holding it would
# keep the next run waiting until the server exits.

server_running() { "$WINESERVER" -k0 >/dev/null 2>&1 9>&-; }

end_session() {
  if server_running; then
    "$WINESERVER" -k >/dev/null 2>&1 9>&- || true
    "$WINESERVER" -w 9>&- || true
  fi
  rm -f "$session_mark" "$keeper_mark"
}

# Starts a server that ends `$1` seconds after its last program.
start_bare_server() { "$WINESERVER" -p"$1" </dev/null >/dev/null 2>&1 9>&-; }

# Whether the keeper runs: its process shows the keeper's command line (an ended process, even one
# nobody has reaped, shows none).
keeper_running() {
  local pid
  pid=$(cat "$keeper_mark" 2>/dev/null) && grep -qa 'cmd\.exe' "/proc/$pid/cmdline" 2>/dev/null
}

# Starts the keeper, and a watch that tells it to exit once no program has been started here for
# 30 seconds.
start_keeper() {
  local input=$WINEPREFIX/.slotwright-keeper-input
  if [[ ! -p $input ]]; then
    rm -f "$input"
    mkfifo "$input"
  fi
  # Opened for reading and writing, the pipe never ends and holds nothing until the watch writes.
  "$WINELOADER" cmd.exe /k <>"$input" >/dev/null 2>&1 9>&- &
  echo "$!" >"$keeper_mark"
  (
    while keeper_running &&
      (($(date +%s) - $(stat -c %Y "$last_start_mark" 2>/dev/null || echo 0) < 30)); do
      sleep 1
    done
    echo exit 1<>"$input"
  ) </dev/null >/dev/null 2>&1 9>&- &
}

# Waits until the desktop window exists: a program that gets none logs "failed to create desktop
# window", and a later try finds the explorer.exe that the earlier one started. (The log is a file:
# explorer.exe inherits it, and would hold a pipe open.)
wait_for_desktop() {
  local log=$WINEPREFIX/desktop.log try
  for try in 1 2 3 4 5 6; do
    WINEDEBUG=err+win "$WINELOADER" rundll32.exe user32.dll,GetDesktopWindow </dev/null >"$log" 2>&1 9>&- || true
    if ! grep -q 'failed to create desktop window' "$log"; then return; fi
  done
  echo "wine-run.sh: Wine gave no desktop window in $try tries" >&2
}

start_session() {
  touch "$last_start_mark"
  if server_running && [[ $(cat "$session_mark" 2>/dev/null) == "$session" ]]; then
    if ! keeper_running; then
      start_keeper
      wait_for_desktop
    fi
    return
  fi
  end_session
  start_bare_server 30
  start_keeper
  # Asking for the desktop also starts the session's system programs.
  wait_for_desktop
  echo "$session" >"$session_mark"
}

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
    printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
    if [[ $graphics == null ]]; then
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="null"\r\n\r\n'
    else
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"=-\r\n\r\n'
    fi
  } >"$file"
  (cd "$WINEPREFIX" && run_tool regedit /S "$(basename "$file")")
}

link_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  mkdir -p "$fonts"
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [[ -f /usr/share/wine/fonts/$font ]]; then ln -sf "/usr/share/wine/fonts/$font" "$fonts/$font"; fi
  done
}

# Writes the settings with a short-lived server and waits for it to save the registry.
configure() {
  end_session
  start_bare_server 1
  if [[ ! -f $ready_mark ]]; then
    echo "wine-run.sh: creating the Wine prefix $WINEPREFIX (once per build folder)" >&2
    run_tool wineboot --init
    link_fonts
  fi
  write_registry
  "$WINESERVER" -w 9>&-
  echo "$settings" >"$settings_mark"
  touch "$ready_mark"
}

{
  flock 9
  if [[ $1 == --stop ]]; then
    end_session
    exit 0
  fi
  if [[ ! -f $ready_mark || $(cat "$settings_mark" 2>/dev/null) != "$settings" ]]; then
    configure
  fi
  if [[ $1 == --setup ]]; then exit 0; fi
  start_session
} 9>"$WINEPREFIX.lock"

exec "$WINELOADER" "$@"
