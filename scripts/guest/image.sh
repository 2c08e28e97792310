#!/usr/bin/env bash
# Prints the folder of the test guest's image, building it first if this machine has none for
# the current recipe. The folder's name holds a hash of the recipe (the files that make the
# image), so a changed recipe builds a new image; older ones are removed then.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The Wine runner is not part of it: the prefixes are made with it, but the tests get it through
# the share and it sets a prefix up again when its settings have changed.
readonly recipe=(scripts/guest/build-image.sh scripts/guest/init.sh scripts/guest/make-prefix.sh
                 cmake/window-test-dpis.txt)
hash=$(cat "${recipe[@]}" | sha256sum | cut -c1-16)
image=build/guest/image-$hash
if [[ ! -f $image/disk.img ]]; then
  mkdir -p build/guest
  start=$(date +%s)
  echo "guest image: building $image (once per machine and recipe)" >&2
  bash scripts/guest/build-image.sh "$image" >&2
  echo "guest image: built in $(($(date +%s) - start)) s" >&2
  for old in build/guest/image-*; do
    if [[ $old != "$image" && $old != *.partial ]]; then rm -rf "$old"; fi
  done
fi
echo "$image"
