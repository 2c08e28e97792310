#!/usr/bin/env bash
# The release is reproducible: the tree, copied into two folders at different depths and built
# there one after the other (so at different times), with the compiler cache off and another time
# zone and umask for the second, gives byte-identical programs and archives.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d /tmp/slotwright-release-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
readonly first=$work/first
readonly second=$work/second/in/a/deeper/folder

# The files of the tree as it is now, committed or not, without .git; so the release's time is
# given: the commit's (any fixed time would do outside a git checkout).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  release_time=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  list_files() { git ls-files -z --cached --others --exclude-standard; }
else
  release_time=${SOURCE_DATE_EPOCH:-1700000000}
  list_files() { find . \( -path ./.git -o -path ./build -o -path ./dist \) -prune -o -type f -print0; }
fi
for copy in "$first" "$second"; do
  mkdir -p "$copy"
  list_files | tar --null --files-from=- --ignore-failed-read -cf - | tar -xf - -C "$copy"
done

echo "== release in $first =="
(cd "$first" && CCACHE_DISABLE=1 TZ=UTC SOURCE_DATE_EPOCH=$release_time bash scripts/release)
echo "== release in $second =="
(umask 077 && cd "$second" &&
  CCACHE_DISABLE=1 TZ=Asia/Kamchatka SOURCE_DATE_EPOCH=$release_time bash scripts/release)

status=0
cd "$first"
for name in build/release/app/slotwright.exe build/release/app/slotwright-cli.exe dist/*; do
  if cmp "$name" "$second/$name"; then
    echo "same: $name $(sha256sum <"$name" | cut -c1-64)"
  else
    status=1
  fi
done
exit "$status"
