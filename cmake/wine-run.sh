#!/bin/bash
# Runs a Windows program of the build under wine64, in a Wine prefix of the build's own.
#
# Usage: wine-run.sh --prefix DIR PROGRAM.exe [ARGUMENTS...]
#        wine-run.sh --prefix DIR --setup    makes the prefix ready for this display and DPI
#        wine-run.sh --prefix DIR --start    begins a session that the programs run after it share
#        wine-run.sh --prefix DIR --stop     ends the session
#
# CMake uses this as the cross-compiling emulator, so CTest (and test discovery) start every
# Windows test through it. A prefix is made when first needed, under a lock (wineboot takes a
# while), and set up for fast, quiet, deterministic runs: no Mono or Gecko installer, no desktop
# menu entries, no crash dialog, windows not managed by a window manager, Tahoma and Marlett
# installed, no debug output.
#
# Scaling: the environment variable SLOTWRIGHT_DPI (default 96) is the DPI the programs should
# see. Wine takes it from the prefix (HKCU\Control Panel\Desktop, LogPixels), one DPI per
# prefix, so any other DPI gets a prefix of its own beside DIR, named DIR-<dpi>dpi, made as a
# copy of DIR when that is ready (quicker than wineboot). Wine passes the variable on, so a test
# can check that the system reports the DPI it was meant to run at.
#
# Display: when DISPLAY is set (a desktop, or `xvfb-run -a ...` as scripts/windows-tests.sh
# does), Wine draws real windows on it, so window tests can take screenshots. When DISPLAY is
# unset, the prefix switches to Wine's null graphics driver: windows, message boxes and the file
# dialog still work in-process, nothing is drawn, and the screen DC yields no pixels (GetPixel
# gives CLR_INVALID). Tests that need pixels can read the environment variable
# SLOTWRIGHT_WINE_GRAPHICS ("x11" or "null"), which Wine passes on to the program.
#
# Session: a test run brackets its programs with --start and --stop (scripts/windows-tests.sh,
# the guest's scripts/guest/run-tests.sh), one session per prefix. Without one, Wine starts a
# session for each program by itself, as for any Wine program (scripts/run). --start ends any
# session of the prefix, starts the wineserver and the session's system programs with their
# output sent to /dev/null (started by a test instead, they would inherit CTest's output pipe, and
# CTest would wait for them to exit after that test), and a keeper, cmd.exe waiting on a pipe
# nobody writes to: the server closes the desktop one second after explorer.exe is its last
# program, and a program started then must wait for explorer.exe to start again (8 to 12 seconds
# on a loaded 2-core machine, beyond Wine's limit of 10, which leaves it without windows). With
# the keeper, a program after the first starts in about 2 seconds. --start returns once the
# desktop window exists; --stop ends the server and with it the keeper.
set -euo pipefail

if [[ $# -lt 3 || $1 != --prefix ]]; then
  echo "usage: $0 --prefix DIR {PROGRAM.exe [ARGUMENTS...] | --setup | --start | --stop}" >&2
  exit 2
fi
base_prefix=$2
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
prefix=$base_prefix
if [[ $dpi != 96 ]]; then prefix=$base_prefix-${dpi}dpi; fi

mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
# Wine wants a home; CI may run as root with HOME unset.
export HOME=${HOME:-$WINEPREFIX/home}
mkdir -p "$HOME"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEDLLPATH

# The X display the prefix's session was started on (--start), which its programs use whatever
# display they were started from: each DPI's session may have a display of its own, so that
# window tests at different DPIs can run at once without taking each other's focus.
session_display_file=$WINEPREFIX/.slotwright-display
if [[ $1 != --* && -s $session_display_file ]]; then
  session_display=$(<"$session_display_file")
  # Not a display left behind by a run that was stopped before its --stop.
  if [[ -S /tmp/.X11-unix/X${session_display#:} ]]; then export DISPLAY=$session_display; fi
fi

if [[ -n ${DISPLAY:-} ]]; then
  graphics=x11
else
  graphics=null
fi
export SLOTWRIGHT_WINE_GRAPHICS=$graphics

ready_mark=$WINEPREFIX/.slotwright-ready
# The settings written into the prefix, kept to tell whether they are still the ones wanted here
# (a prefix copied from one of another DPI, or made before these settings changed, is set up again).
settings_file=$WINEPREFIX/slotwright-settings.reg

# Everything started below runs with the lock's descriptor 9 closed: a server holding it would
# keep the next run waiting until the server exits.

server_running() { "$WINESERVER" -k0 >/dev/null 2>&1 9>&-; }

end_session() {
  if server_running; then
    "$WINESERVER" -k >/dev/null 2>&1 9>&- || true
    "$WINESERVER" -w 9>&- || true
  fi
}

# Starts a server that ends `$1` seconds after its last program.
start_bare_server() { "$WINESERVER" -p"$1" </dev/null >/dev/null 2>&1 9>&-; }

# The keeper: cmd.exe reading a pipe that nobody writes to. The pipe is a FIFO opened here for
# reading and writing and removed at once; the keeper's input is its only remaining end.
start_keeper() {
  local input
  input=$(mktemp -u "$WINEPREFIX/.slotwright-keeper-XXXXXX")
  mkfifo "$input"
  exec 8<>"$input"
  rm "$input"
  "$WINELOADER" cmd.exe /k <&8 >/dev/null 2>&1 8<&- 9>&- &
  exec 8<&-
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
  return 1
}

start_session() {
  end_session
  start_bare_server 3
  start_keeper
  # Asking for the desktop also starts the session's system programs.
  wait_for_desktop
}

# Runs a Wine tool during setup, its chatter kept in the prefix's setup log.
run_tool() {
  "$WINELOADER" "$@" </dev/null >>"$WINEPREFIX/setup.log" 2>&1 9>&-
}

registry_settings() {
  printf 'REGEDIT4\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' "$dpi"
  if [[ $graphics == null ]]; then
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="null"\r\n\r\n'
  else
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"=-\r\n\r\n'
  fi
}

link_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  mkdir -p "$fonts"
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [[ -f /usr/share/wine/fonts/$font ]]; then ln -sf "/usr/share/wine/fonts/$font" "$fonts/$font"; fi
  done
}

# A new prefix: a copy of the one at 96 dpi when that is ready and idle, else made by wineboot.
make_prefix() {
  local source
  source=$(cd "$base_prefix" 2>/dev/null && pwd) || true
  if [[ $WINEPREFIX != "$source" && -f $source/$(basename "$ready_mark") ]] &&
    ! WINEPREFIX=$source "$WINESERVER" -k0 >/dev/null 2>&1 9>&-; then
    echo "wine-run.sh: creating the Wine prefix $WINEPREFIX as a copy of $source" >&2
    cp -a "$source/." "$WINEPREFIX/"
    rm -f "$ready_mark"
    return
  fi
  echo "wine-run.sh: creating the Wine prefix $WINEPREFIX (once per build folder)" >&2
  run_tool wineboot --init
  link_fonts
}

# Writes the settings with a short-lived server and waits for it to save the registry.
configure() {
  end_session
  if [[ ! -f $ready_mark ]]; then
    make_prefix
    # wineboot's server must end before another can start.
    "$WINESERVER" -w 9>&-
  fi
  start_bare_server 1
  registry_settings >"$settings_file"
  (cd "$WINEPREFIX" && run_tool regedit /S "$(basename "$settings_file")")
  "$WINESERVER" -w 9>&-
  touch "$ready_mark"
}

{
  flock 9
  if [[ $1 == --stop ]]; then
    end_session
    rm -f "$session_display_file"
    exit 0
  fi
  if [[ ! -f $ready_mark ]] || ! registry_settings | cmp -s - "$settings_file"; then
    configure
  fi
  case $1 in
    --setup) exit 0 ;;
    --start)
      start_session
      echo "${DISPLAY:-}" >"$session_display_file"
      exit 0
      ;;
  esac
} 9>"$WINEPREFIX.lock"

exec "$WINELOADER" "$@"
