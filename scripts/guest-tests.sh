#!/usr/bin/env bash
# The i686 build as shipped, tested where 32-bit Windows programs run: builds the test programs
# with the release build's size settings (preset windows-i686-tests) and the release program
# (preset windows-i686), then runs the core, platform, command-line and window tests, the test of
# the release programs' resources and the release slotwright.exe under 32-bit Wine in a throw-away
# Debian guest (scripts/guest). The window tests run once at each DPI of
# cmake/window-test-dpis.txt, as under wine64.
#
# The guest's image is built once per machine (build/guest). Results come back through a shared
# folder; any failing test, or a guest that cannot start, fails this script. The release window's
# screenshot is kept as build/guest/release-window.png, the window tests' screenshots beside it.
#
# Usage: guest-tests.sh [TEST_PROGRAM...]   (default: all of them; the release program always)
set -euo pipefail
cd "$(dirname "$0")/.."

# The bad-input table of the command-line tool (thousands of files) stays with the native and
# x86_64 runs: under the emulator it would take longer than all of these together.
test_programs=(slotwright_core_tests slotwright_platform_tests slotwright_cli_tests
               slotwright_window_tests slotwright_resource_tests slotwright_library_throws_tests)
# Named test programs only, for a quicker loop: guest-tests.sh slotwright_core_tests
if [[ $# -gt 0 ]]; then test_programs=("$@"); fi
readonly test_programs
readonly guest_seconds=3600

echo "== windows-i686-tests =="
cmake --preset windows-i686-tests >/dev/null
cmake --build --preset windows-i686-tests --target "${test_programs[@]}" slotwright_window_probe
cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686 --target slotwright slotwright-cli

image=$(bash scripts/guest/image.sh) || {
  echo "guest-tests.sh: the guest's image could not be built (above: why)" >&2
  exit 1
}

share=build/guest/share
rm -rf "$share"
mkdir -p "$share/in"
for program in "${test_programs[@]}" slotwright_window_probe; do
  cp "build/windows-i686-tests/tests/$program.exe" "$share/in/"
done
cp build/windows-i686/app/slotwright.exe build/windows-i686/app/slotwright-cli.exe "$share/in/"
cp cmake/wine-run.sh cmake/window-test-dpis.txt "$share/"
cp scripts/guest/run-tests.sh "$share/job.sh"

echo "== i686 in the guest =="
start=$(date +%s)
guest_status=0
bash scripts/guest/boot.sh "$image" "$share" "$guest_seconds" || guest_status=$?
out=$share/out
if [[ ! -f $out/status ]]; then
  echo "guest-tests.sh: the guest ran no test (status $guest_status); its job's output:" >&2
  cat "$share/job.log" >&2 2>/dev/null || true
  exit 1
fi
cp "$out"/*.png build/guest/ 2>/dev/null || true

# GoogleTest's XML results: the tests run and, of a failing program, the tests that failed.
xml_value() { xmllint --xpath "$2" "$1" 2>/dev/null; }
failed=0
tests_run=0
while read -r name status seconds; do
  results=$out/$name.xml ran=
  if [[ -f $results ]]; then
    ran=$(xml_value "$results" 'string(/testsuites/@tests)')
    tests_run=$((tests_run + ran))
  fi
  if [[ $status == 0 ]]; then
    echo "passed: $name${ran:+ ($ran tests)}, $seconds s"
    continue
  fi
  failed=1
  echo "FAILED: $name (status $status), $seconds s"
  failures=0
  if [[ -f $results ]]; then failures=$(xml_value "$results" 'count(//testcase[failure])'); fi
  for ((i = 1; i <= failures; i++)); do
    xml_value "$results" "concat((//testcase[failure])[$i]/@classname, '.', (//testcase[failure])[$i]/@name)"
    echo
  done
  if [[ $failures == 0 ]]; then tail -n 30 "$out/$name.log"; fi
  echo "(its whole output: $out/$name.log)"
done <"$out/status"
# Each program once, the window tests once more for each further DPI, and the release program.
dpis=$(grep -cE '^[0-9]+$' cmake/window-test-dpis.txt)
expected=$((${#test_programs[@]} + 1))
if [[ " ${test_programs[*]} " == *" slotwright_window_tests "* ]]; then
  expected=$((expected + dpis - 1))
fi
if [[ $(wc -l <"$out/status") -ne $expected || $guest_status != 0 ]]; then
  echo "guest-tests.sh: the guest's job did not run every program (status $guest_status):" >&2
  tail -n 20 "$share/job.log" >&2 2>/dev/null || true
  failed=1
fi
echo "i686: $tests_run tests in the guest, $(($(date +%s) - start)) s"
exit "$failed"
