#!/bin/bash
# Runs in the guest: each i686 test program whole under 32-bit Wine (the window tests once at each
# DPI of /share/window-test-dpis.txt, the others at 96 dpi), then the release slotwright.exe,
# whose window must come up, stay up and close cleanly. Programs come in /share/in; GoogleTest's
# XML results, logs, screenshots and "NAME STATUS SECONDS" lines (/share/out/status) go back in
# /share/out.
#
# The window tests at each DPI run at the same time as each other and as the other programs: under
# the emulator a program mostly waits on one processor, and the guest has two. Each DPI's Wine
# session has an X display of its own (the first DPI's is the job's own display), so that one
# run's windows never take the focus from another's.
set -uo pipefail
export SLOTWRIGHT_WINE_ARCH=win32
readonly prefix=/root/wine-prefix
out=/share/out
mkdir -p "$out"
mapfile -t dpis < <(grep -E '^[0-9]+$' /share/window-test-dpis.txt)
declare -A display_of
display_of[${dpis[0]}]=$DISPLAY
for ((i = 1; i < ${#dpis[@]}; i++)); do
  number=$((20 + i))
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb-$number.log" 2>&1 &
  for ((try = 0; try < 100; try++)); do
    if [[ -S /tmp/.X11-unix/X$number ]]; then break; fi
    sleep 0.2
  done
  display_of[${dpis[i]}]=:$number
done
wine_run() { bash /share/wine-run.sh --prefix "$prefix" "$@"; }
# A Wine session for each prefix (the image holds them) for the whole run.
for dpi in "${dpis[@]}"; do
  DISPLAY=${display_of[$dpi]} SLOTWRIGHT_DPI=$dpi wine_run --start || exit 1
done

# Runs test program $1 at $2 dpi in a folder of its own, off the share, as it would run from a
# disk; $3 names the run in the results.
run_test_program() {
  local program=$1 dpi=$2 name=$3 start status=0
  mkdir -p "/tmp/$name"
  cp "/share/in/$program.exe" "/tmp/$name/"
  # The resource test reads the release programs beside it.
  if [[ $program == slotwright_resource_tests ]]; then
    cp /share/in/slotwright.exe /share/in/slotwright-cli.exe "/tmp/$name/"
  fi
  start=$(date +%s)
  (cd "/tmp/$name" &&
    DISPLAY=${display_of[$dpi]} SLOTWRIGHT_DPI=$dpi timeout 1800 \
      bash /share/wine-run.sh --prefix "$prefix" "$program.exe" \
      --gtest_output="xml:$name.xml") >"$out/$name.log" 2>&1 </dev/null || status=$?
  echo "$name $status $(($(date +%s) - start))" >>"$out/status"
  cp /tmp/"$name"/*.xml /tmp/"$name"/*.png "$out/" 2>/dev/null
}

window_runs=()
if [[ -f /share/in/slotwright_window_tests.exe ]]; then
  for dpi in "${dpis[@]}"; do
    run_test_program slotwright_window_tests "$dpi" "slotwright_window_tests-${dpi}dpi" &
    window_runs+=($!)
  done
fi
for exe in /share/in/slotwright_*_tests.exe; do
  program=$(basename "$exe" .exe)
  if [[ $program != slotwright_window_tests ]]; then run_test_program "$program" 96 "$program"; fi
done
for run in "${window_runs[@]}"; do wait "$run"; done

# The release program as users start it, with the probe watching its window from outside.
release=/tmp/release
mkdir -p "$release"
cp /share/in/slotwright.exe /share/in/slotwright_window_probe.exe "$release/"
cd "$release"
start=$(date +%s)
wine_run slotwright.exe >"$out/slotwright.exe.log" 2>&1 </dev/null &
program=$!
status=0
# The probe knows the window's caption, version and all, from the build.
wine_run slotwright_window_probe.exe 120 5 release-window.png >>"$out/slotwright.exe.log" 2>&1 \
  </dev/null || status=$?
cp release-window.png "$out/" 2>/dev/null
if [[ $status == 0 ]]; then
  # Closed as the user closes it, the program ends by itself with status 0 and keeps its width.
  program_status=0
  timeout 60 bash -c "while kill -0 $program 2>/dev/null; do sleep 0.2; done" || {
    echo "slotwright.exe did not end within 60 s of being closed" >>"$out/slotwright.exe.log"
    kill "$program"
    status=1
  }
  wait "$program" || program_status=$?
  if [[ $status == 0 && $program_status != 0 ]]; then
    echo "slotwright.exe ended with status $program_status" >>"$out/slotwright.exe.log"
    status=1
  fi
  if [[ $status == 0 ]] && ! grep -q '^Width=' cfg.ini 2>/dev/null; then
    echo "slotwright.exe wrote no width into cfg.ini on closing" >>"$out/slotwright.exe.log"
    status=1
  fi
else
  kill "$program" 2>/dev/null
fi
echo "slotwright.exe $status $(($(date +%s) - start))" >>"$out/status"
for dpi in "${dpis[@]}"; do DISPLAY=${display_of[$dpi]} SLOTWRIGHT_DPI=$dpi wine_run --stop; done
