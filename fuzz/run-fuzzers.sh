#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset "fuzz") and runs each for SECONDS seconds (default 30) on
# its seed corpus. Inputs found are kept in build/fuzz/corpus, crashes in build/fuzz/artifacts;
# the seed corpora in fuzz/corpus are only read. Exits non-zero when a harness fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
for harness in hex_text ini_profile library_load patch_check; do
  work="build/fuzz/corpus/$harness"
  artifacts="build/fuzz/artifacts/$harness/"
  mkdir -p "$work" "$artifacts"
  echo "== fuzz_$harness: $seconds s =="
  # A library is 0x1A00 bytes or so; room for every length up to past the shortest one accepted.
  if ! "build/fuzz/fuzz/fuzz_$harness" -max_total_time="$seconds" -max_len=8192 \
      -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "fuzz/corpus/$harness" \
      >"build/fuzz/$harness.log" 2>&1; then
    status=1
    tail -n 60 "build/fuzz/$harness.log"
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)|cov: ' \
    "build/fuzz/$harness.log" | tail -n 3
done
exit "$status"
