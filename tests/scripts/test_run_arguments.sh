#!/usr/bin/env bash
# How scripts/run hands its arguments to the program under Wine: paths that exist here become
# Windows paths, and a folder's trailing "/" survives (the program reads it as a phone's drive).
set -euo pipefail
source "$(dirname "$0")/../../scripts/wine-arguments.sh"

# Stands in for Wine's winepath -w, which maps the Linux root to drive Z: and gives a folder's
# path a trailing backslash only for the root.
fake_winepath() {
  local path=${1//\//\\}
  printf 'Z:%s\n' "$path"
}

here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
mkdir -p "phone copy/sys/bin"
touch "phone copy/sys/bin/frMediaToolbar.dll"
windows_here=Z:${here//\//\\}

failures=0
# argument | what the program gets
while IFS='|' read -r argument expected; do
  expected=${expected//@HERE@/$windows_here}
  actual=$(windows_argument fake_winepath "$argument")
  if [[ $actual != "$expected" ]]; then
    echo "FAIL: [$argument] became [$actual], expected [$expected]" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
phone copy/|@HERE@\phone copy/
./phone copy/|@HERE@\phone copy/
phone copy|@HERE@\phone copy
phone copy/sys/bin/frMediaToolbar.dll|@HERE@\phone copy\sys\bin\frMediaToolbar.dll
/|Z:/
E:/|E:/
missing/|missing/
--help|--help
CASES

if ((failures)); then exit 1; fi
echo "all arguments translated as expected"
