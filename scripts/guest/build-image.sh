#!/usr/bin/env bash
# Builds the test guest into OUTPUT_DIR: a Debian 12 amd64 system with Debian's stock kernel
# (which runs 32-bit programs), 32-bit Wine (wine32, i386 multi-arch), Xvfb and Wine's fonts, and
# the 32-bit Wine prefixes made once here, so that test runs start at once. OUTPUT_DIR gets disk.img
# (ext4, made without loop devices), vmlinuz and initrd.img; scripts/guest/boot.sh boots it.
#
# Needs root (debootstrap, chroot) and the archive this machine's apt uses (apt-source.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."

if [[ $# -ne 1 ]]; then
  echo "usage: $0 OUTPUT_DIR" >&2
  exit 2
fi
output=$1
readonly guest_packages=(linux-image-amd64 initramfs-tools kmod iproute2 xvfb xauth fonts-wine
                         wine32:i386)

{ read -r mirror; read -r proxy; } < <(bash scripts/guest/apt-source.sh)
if [[ -n $proxy ]]; then export http_proxy=$proxy; fi

start=$(date +%s)
elapsed() { echo "$(($(date +%s) - start)) s"; }

work=$output.partial
rm -rf "$work"
mkdir -p "$work"
tree=$work/tree
trap 'rm -rf "$tree"' EXIT

echo "guest image: debootstrap of bookworm from $mirror${proxy:+ through $proxy}"
debootstrap --variant=minbase --components=main bookworm "$tree" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -n 30 "$work/debootstrap.log" >&2
  exit 1
}

echo "guest image: kernel, wine32, Xvfb (at $(elapsed))"
echo "deb $mirror bookworm main" >"$tree/etc/apt/sources.list"
if [[ -n $proxy ]]; then echo "Acquire::http::Proxy \"$proxy\";" >"$tree/etc/apt/apt.conf.d/90proxy"; fi
in_tree() { chroot "$tree" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_tree dpkg --add-architecture i386
in_tree apt-get update -qq
in_tree apt-get install -y -qq --no-install-recommends "${guest_packages[@]}" >"$work/apt.log" 2>&1 || {
  tail -n 30 "$work/apt.log" >&2
  exit 1
}
in_tree apt-get clean
rm -rf "$tree"/var/lib/apt/lists/*

install -m 755 scripts/guest/init.sh "$tree/usr/local/sbin/slotwright-init"
echo guest >"$tree/etc/hostname"
cp "$(ls "$tree"/boot/vmlinuz-* | sort -V | tail -n 1)" "$work/vmlinuz"
cp "$(ls "$tree"/boot/initrd.img-* | sort -V | tail -n 1)" "$work/initrd.img"

# Room for a Wine prefix at each DPI (make-prefix.sh) and the tests' files beside the system.
prefixes=$(grep -cE '^[0-9]+$' cmake/window-test-dpis.txt)
size_mb=$(($(du -sm "$tree" | cut -f1) + 1024 + 512 * prefixes))
mkfs.ext4 -q -F -L guest -d "$tree" "$work/disk.img" "${size_mb}M"
rm -rf "$tree"

echo "guest image: the 32-bit Wine prefix (at $(elapsed))"
share=$work/share
mkdir -p "$share"
cp cmake/wine-run.sh cmake/window-test-dpis.txt scripts/guest/make-prefix.sh "$share/"
echo 'bash /share/make-prefix.sh' >"$share/job.sh"
bash scripts/guest/boot.sh --writable "$work" "$share" 900 || {
  echo "build-image.sh: making the Wine prefix in the guest failed:" >&2
  cat "$share/job.log" >&2 || true
  exit 1
}
rm -rf "$share"
echo "guest image: done (at $(elapsed))"

rm -rf "$output"
mv "$work" "$output"
