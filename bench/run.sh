#!/usr/bin/env bash
# Runs every benchmark and prints each figure as a ratio to a baseline measured in the same run:
#   1. start-up of slotwright.exe with a 1000-entry list.ini, in Russian and in English, against a
#      floor window with the same controls, fonts and resources and nothing else, and against a
#      bare window (under Wine);
#   2. reading the catalogue against reading its bytes, and against the Windows profile API;
#   3. the system calls on the library of `slotwright-cli show` and `apply`, and their time,
#      against a word-by-word reader and writer and against `cat`;
#   4. the release slotwright.exe's size and imports, and the peak memory of `slotwright-cli apply`.
# Installs what it needs with apt-get (as root), builds into build/bench-*, takes a few minutes.
#
# Usage: bash bench/run.sh    (STARTUP_ROUNDS=N for fewer start-up rounds in a trial run;
#        BEFORE="COMMIT..." to time those commits' programs in the same start-up rounds, with the
#        same flags and list.ini, so that a change to start-up is measured against what it replaced)
set -euo pipefail
cd "$(dirname "$0")/.."
readonly root=$PWD

# Beyond the build's own packages: Google Benchmark, strace, and jq to read CMakePresets.json.
BENCH_PACKAGES=(libbenchmark-dev strace jq)

readonly native=build/bench-native
readonly win64=build/bench-windows-x64
readonly i686=build/bench-windows-i686
readonly wine_prefix=$win64/wine-prefix
readonly screen="-screen 0 1280x1024x24"
readonly startup_rounds=${STARTUP_ROUNDS:-30}
readonly process_rounds=40
readonly uids=102072C3,101F8599,2000BB53,102750E2,10008D39
read -ra before <<<"${BEFORE:-}"

heading() { printf '\n== %s ==\n' "$1"; }

# A Windows path for Wine, as Wine's winepath gives it.
windows_path() {
  "$root/cmake/wine-run.sh" --prefix "$root/$wine_prefix" winepath.exe -w "$1" | tr -d '\r'
}

# ---- Under Wine (run inside Xvfb when there is no display) --------------------------------------
if [[ ${1:-} == --wine-part ]]; then
  work=$2
  cmake/wine-run.sh --prefix "$wine_prefix" --start
  earlier_programs=()
  for commit in "${before[@]}"; do
    earlier_programs+=("slotwright-at-$commit=$(windows_path "$work/slotwright-at-$commit/slotwright.exe")")
  done
  heading "1. Start-up to the window shown (ms, medians of $startup_rounds alternating runs)"
  (cd "$work" && "$root/cmake/wine-run.sh" --prefix "$root/$wine_prefix" \
    "$root/$win64/bench/startup_timer.exe" "$startup_rounds" --baselines=2 \
    "bare-window=$(windows_path "$work/bare/bare_window.exe")" \
    "control-floor=$(windows_path "$work/floor/control_floor_window.exe")" \
    "slotwright-1000-entries=$(windows_path "$work/slotwright/slotwright.exe")" \
    "slotwright-1000-entries-english=$(windows_path "$work/slotwright-english/slotwright.exe")" \
    "bare-window-same-dlls=$(windows_path "$work/bare-dlls/bare_window_with_dlls.exe")" \
    "slotwright-no-list.ini=$(windows_path "$work/slotwright-empty/slotwright.exe")" \
    "${earlier_programs[@]}") |
    tee "$work/startup.txt"
  echo "goal: slotwright-1000-entries (either language) at most 1.05x control-floor"

  heading "2b. Catalogue under Wine: our reader against 2000 GetPrivateProfileStringW look-ups"
  (cd "$work" && "$root/cmake/wine-run.sh" --prefix "$root/$wine_prefix" \
    "$root/$win64/bench/profile_lookup_bench.exe" 15) | tee "$work/profile.txt"
  cmake/wine-run.sh --prefix "$wine_prefix" --stop
  exit 0
fi

source scripts/packages.sh
bash scripts/install-packages.sh "${NATIVE_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
  "${BENCH_PACKAGES[@]}"

# The release build's flags, from the windows-i686 preset, so that the x86_64 build timed under
# Wine is compiled as the program shipped (wine64 cannot run 32-bit programs here).
release_flag() {
  jq -r --arg name "$1" \
    '.configurePresets[] | select(.name == "windows-i686") | .cacheVariables[$name]' \
    CMakePresets.json | sed "s|\${sourceDir}|$root|g"
}

heading "Building"
cmake --preset native -B "$native" -DSLOTWRIGHT_BENCH=ON -DSLOTWRIGHT_TESTS=OFF >/dev/null
cmake --build "$native" -j2 >/dev/null
# Configures an x86_64 build with the release flags in folder $2 of the sources in $1.
configure_release_x64() {
  cmake --no-warn-unused-cli -S "$1" -B "$2" \
    -DCMAKE_TOOLCHAIN_FILE="$1/cmake/toolchain-mingw-x86_64.cmake" \
    -DSLOTWRIGHT_BENCH=ON -DSLOTWRIGHT_TESTS=OFF -DSLOTWRIGHT_MINGW_THREADS=win32 \
    -DCMAKE_BUILD_TYPE=MinSizeRel \
    "-DCMAKE_CXX_FLAGS_MINSIZEREL=$(release_flag CMAKE_CXX_FLAGS_MINSIZEREL)" \
    "-DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=$(release_flag CMAKE_EXE_LINKER_FLAGS_MINSIZEREL)" >/dev/null
}
configure_release_x64 "$root" "$win64"
cmake --build "$win64" -j2 >/dev/null
# The earlier programs, from each commit's sources, built as the program is.
for commit in "${before[@]}"; do
  rm -rf "build/bench-before/$commit"
  mkdir -p "build/bench-before/$commit/src"
  git archive "$commit" | tar -x -C "build/bench-before/$commit/src"
  configure_release_x64 "$root/build/bench-before/$commit/src" \
    "build/bench-before/$commit/windows-x64"
  cmake --build "build/bench-before/$commit/windows-x64" -j2 --target slotwright >/dev/null
done
cmake --preset windows-i686 -B "$i686" >/dev/null
cmake --build "$i686" -j2 --target slotwright >/dev/null
echo "done: $native, $win64 (release flags), $i686${BEFORE:+, build/bench-before/* (the programs at $BEFORE)}"

work=$(mktemp -d /tmp/slotwright-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# ---- 1 and 2b: the Windows programs under Wine, each from a folder of its own -----------------
mkdir -p "$work/bare" "$work/floor" "$work/bare-dlls" "$work/slotwright" "$work/slotwright-english" \
  "$work/slotwright-empty"
cp "$win64/bench/bare_window.exe" "$work/bare/"
cp "$win64/bench/control_floor_window.exe" "$work/floor/"
cp "$win64/bench/bare_window_with_dlls.exe" "$work/bare-dlls/"
cp "$win64/app/slotwright.exe" "$work/slotwright/"
cp "$win64/app/slotwright.exe" "$work/slotwright-empty/"
"$native/bench/make_list_ini" 1000 utf16 "$work/slotwright/list.ini"
# The language of each window set in its settings, not left to the machine's.
printf '[Window]\r\nLanguage=ru\r\n' >"$work/slotwright/cfg.ini"
cp "$win64/app/slotwright.exe" "$work/slotwright/list.ini" "$work/slotwright-english/"
printf '[Window]\r\nLanguage=en\r\n' >"$work/slotwright-english/cfg.ini"
for commit in "${before[@]}"; do
  mkdir -p "$work/slotwright-at-$commit"
  cp "build/bench-before/$commit/windows-x64/app/slotwright.exe" "$work/slotwright/list.ini" \
    "$work/slotwright/cfg.ini" "$work/slotwright-at-$commit/"
done
if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "$screen" "$0" --wine-part "$work"
else
  "$0" --wine-part "$work"
fi

# ---- 2: the catalogue in-process --------------------------------------------------------------
heading "2. Catalogue: parse against reading the bytes (Google Benchmark, native)"
"$native/bench/catalogue_bench" --benchmark_min_time=0.05 --benchmark_color=false |
  sed -n '/^Catalogue/,$p' | tee "$work/catalogue.txt"
echo "goal: growth near 10 per step; the catalogue's share of start-up is in the summary"

# ---- 3: the library's system calls and time ---------------------------------------------------
heading "3. System calls on the library (strace)"
library=$work/library/frMediaToolbar.dll
mkdir -p "$work/library"
# A library-sized file holding the unchanged library's slot words. Zeros are no layout the tool
# knows, so the first write is forced; every later apply finds the layout it wrote.
head -c 24576 /dev/zero >"$library"
"$native/app/slotwright-cli" apply "$library" --uids "$uids" --force

# Prints the calls that touch the library (or its temporary copy) by name, then the totals.
count_library_calls() {
  local label=$1
  shift
  strace -f -y -o "$work/trace" "$@" >/dev/null
  grep 'frMediaToolbar\.dll' "$work/trace" | grep -v '^[0-9]* *execve(' |
    awk -v label="$label" '
      { name = $2; sub(/\(.*/, "", name); count[name]++; total++
        if ((name == "read" || name == "pread64") && $NF + 0 > 0) reads++
        if ((name == "write" || name == "pwrite64") && $NF + 0 > 0) writes++ }
      END { line = ""; for (n in count) line = line " " n "=" count[n]
            printf "%-26s %3d calls, %2d content reads, %2d content writes:%s\n",
                   label, total, reads, writes, line }'
}
cli=$native/app/slotwright-cli
word_by_word=$native/bench/word_by_word
{
  count_library_calls "slotwright-cli show" "$cli" show "$library"
  count_library_calls "word-by-word show" "$word_by_word" show "$library"
  count_library_calls "slotwright-cli apply" "$cli" apply "$library" --uids "$uids"
  count_library_calls "word-by-word apply" "$word_by_word" apply "$library"
} | tee "$work/syscalls.txt"
echo "goal: one content read for show; one content write for apply (plus the safe-save steps)"
echo "library folder on: $(stat -f -c %T "$work/library")"

heading "3b. Whole-program time and peak memory against cat (medians of $process_rounds alternating runs)"
"$native/bench/process_timer" "$process_rounds" \
  @"cat LIBRARY" cat "$library" \
  @"slotwright-cli show" "$cli" show "$library" \
  @"word-by-word show" "$word_by_word" show "$library" | tee "$work/show.txt"
echo
"$native/bench/process_timer" "$process_rounds" \
  @"cat LIBRARY" cat "$library" \
  @"slotwright-cli apply" "$cli" apply "$library" --uids "$uids" \
  @"word-by-word apply" "$word_by_word" apply "$library" | tee "$work/apply.txt"

# ---- 4: footprint -----------------------------------------------------------------------------
heading "4. Footprint of the release program"
release=$i686/app/slotwright.exe
size=$(stat -c %s "$release")
awk -v size="$size" 'BEGIN { printf "slotwright.exe (i686, stripped): %d bytes = %.1f KB, %.2fx the 256 KB goal\n",
                              size, size / 1024, size / (256 * 1024) }'
imports=$(i686-w64-mingw32-objdump -p "$release" | sed -n 's/^\s*DLL Name: //p')
echo "imports:" $imports
echo "goal: at most 256 KB; only Windows' own DLLs; peak memory of apply (3b) at most 1.5x cat's"

# ---- Summary ----------------------------------------------------------------------------------
heading "Summary: the goals, as measured in this run"
# A row: figure, measured ratio, goal (a ratio that must not be exceeded, or "-" for information).
row() {
  awk -v figure="$1" -v value="$2" -v goal="$3" 'BEGIN {
    if (value == "") { printf "%-50s %9s %7s  %s\n", figure, "?", goal, "not measured"; exit }
    verdict = "information"
    if (goal != "-" && value + 0 <= goal + 0) verdict = "met"
    else if (goal != "-") verdict = goal + 0 == 0 ? "missed" : sprintf("missed, %.1fx the goal", value / goal)
    printf "%-50s %9s %7s  %s\n", figure, value, goal, verdict }'
}
# Field `column` of the first line of `file` whose first fields are the words of `key`, less any "x".
figure() {
  awk -v key="$2" -v column="$3" '
    BEGIN { n = split(key, words, " ") }
    { for (i = 1; i <= n; ++i) if ($i != words[i]) next
      v = $column; sub(/x\r?$/, "", v); print v; exit }' "$work/$1"
}
printf '%-50s %9s %7s  %s\n' "figure (ratio to its baseline)" measured goal verdict
# Start-up: the median of each round's ratio, the steadier figure on a busy machine.
row "1. start-up, 1000 entries / control floor" \
  "$(figure startup.txt slotwright-1000-entries/control-floor 3)" 1.05
row "   start-up in English, 1000 entries / control floor" \
  "$(figure startup.txt slotwright-1000-entries-english/control-floor 3)" 1.05
for commit in "${before[@]}"; do
  row "   start-up, the program at $commit / control floor" \
    "$(figure startup.txt "slotwright-at-$commit/control-floor" 3)" -
done
row "   start-up, no list.ini / control floor" \
  "$(figure startup.txt slotwright-no-list.ini/control-floor 3)" -
# The catalogue's part of the start-up with 1000 entries, from the two programs' medians.
row "   catalogue's share of start-up, 1000 entries" \
  "$(awk '$1 == "slotwright-1000-entries" { a = $2 } $1 == "slotwright-no-list.ini" { b = $2 }
          END { if (a > 0 && b > 0) printf "%.2f", (a - b) / a }' "$work/startup.txt")" -
row "   start-up, 1000 entries / bare window" \
  "$(figure startup.txt slotwright-1000-entries/bare-window 3)" -
row "   control floor / bare window" "$(figure startup.txt control-floor/bare-window 3)" -
row "   bare window with the program's DLLs / bare" \
  "$(figure startup.txt bare-window-same-dlls/bare-window 3)" -
for encoding in utf16 utf8bom utf8 ansi; do
  row "2. catalogue load / read bytes, 1000 $encoding" "$(figure catalogue.txt "$encoding 1000" 6)" -
done
for encoding in utf16 utf8bom utf8 ansi; do
  row "   parse growth 1000->10000 entries, $encoding" "$(figure catalogue.txt "$encoding 100->1000:" 5)" -
done
for encoding in utf16 utf8bom utf8 ansi; do
  row "   2000 profile look-ups / our reader, $encoding" "$(figure profile.txt "$encoding" 7)" -
done
row "3. show: content reads of the library" "$(figure syscalls.txt "slotwright-cli show" 5)" 1
row "   show: all calls on the library / word-by-word" \
  "$(awk '/^slotwright-cli show/ { a = $3 } /^word-by-word show/ { b = $3 } END { printf "%.2f", a / b }' "$work/syscalls.txt")" -
row "   apply: content writes of the library" "$(figure syscalls.txt "slotwright-cli apply" 8)" 1
row "   apply: all calls on the library / word-by-word" \
  "$(awk '/^slotwright-cli apply/ { a = $3 } /^word-by-word apply/ { b = $3 } END { printf "%.2f", a / b }' "$work/syscalls.txt")" -
row "   show time / cat" "$(figure show.txt "slotwright-cli show" 5)" -
row "   apply time / cat" "$(figure apply.txt "slotwright-cli apply" 5)" -
row "   word-by-word apply time / cat" "$(figure apply.txt "word-by-word apply" 5)" -
row "4. slotwright.exe (i686) size / 256 KB" "$(awk -v s="$size" 'BEGIN { printf "%.3f", s / (256 * 1024) }')" 1
foreign=$(grep -viE '^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|ole32|msvcrt)\.dll$' <<<"$imports" || true)
row "   imported DLLs not Windows' own (count)" "$(grep -c . <<<"$foreign" || true)" 0
row "   apply peak memory / cat" "$(figure apply.txt "slotwright-cli apply" 7)" 1.5
