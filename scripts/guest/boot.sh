#!/usr/bin/env bash
# Boots the guest image in IMAGE_DIR (disk.img, vmlinuz, initrd.img) with SHARE_DIR as its
# /share, runs SHARE_DIR/job.sh in it (scripts/guest/init.sh) and exits with the job's status.
#
# Usage: boot.sh [--writable] IMAGE_DIR SHARE_DIR SECONDS
#   --writable  keep what the job changes on the disk (building the image); otherwise the disk is
#               a snapshot and every boot starts from the image as built.
#
# KVM is used where it boots the guest: a first boot with KVM must reach the share within a short
# time, else the guest runs under QEMU's emulator (TCG). Some machines offer a /dev/kvm that cannot
# run a stock kernel (it hangs in the firmware or stops with "emulation failure"). The choice is
# printed and kept in SLOTWRIGHT_GUEST_ACCEL (kvm or tcg; set it to skip the probe).
# Under TCG, SMAP and PKU stay off: with them QEMU 7.2 crashes the guest kernel on every Wine
# process.
set -euo pipefail

writable=0
if [[ ${1:-} == --writable ]]; then writable=1; shift; fi
if [[ $# -ne 3 ]]; then
  echo "usage: $0 [--writable] IMAGE_DIR SHARE_DIR SECONDS" >&2
  exit 2
fi
image=$1 share=$2 seconds=$3
readonly kvm_probe_seconds=25
memory=${SLOTWRIGHT_GUEST_MEMORY:-2048}

# Runs QEMU with accelerator $1 for at most $2 seconds; the serial console goes to $share/console.log.
run_qemu() {
  local accel cpu drive
  if [[ $1 == kvm ]]; then
    accel=(-accel kvm) cpu=host
  else
    accel=(-accel tcg,thread=multi) cpu=max,-smap,-pku
  fi
  drive=file=$image/disk.img,format=raw,if=virtio,cache=unsafe
  if [[ $writable == 0 ]]; then drive+=,snapshot=on; fi
  timeout --kill-after=10 "$2" qemu-system-x86_64 "${accel[@]}" -cpu "$cpu" -smp 2 -m "$memory" \
    -nodefaults -no-reboot -display none -serial "file:$share/console.log" \
    -kernel "$image/vmlinuz" -initrd "$image/initrd.img" \
    -append "root=/dev/vda rw console=ttyS0 init=/usr/local/sbin/slotwright-init panic=1 quiet" \
    -drive "$drive" \
    -fsdev "local,id=share,path=$share,security_model=none" \
    -device virtio-9p-pci,fsdev=share,mount_tag=share
}

# A job-less boot: does KVM get the guest as far as the share? Prints why not.
kvm_boots() {
  if [[ ! -r /dev/kvm || ! -w /dev/kvm ]]; then
    echo "no usable /dev/kvm"
    return 1
  fi
  local probe status=0 booted=1
  probe=$(mktemp -d)
  writable=0 share=$probe run_qemu kvm "$kvm_probe_seconds" >"$probe/qemu.log" 2>&1 || status=$?
  if [[ -f $probe/booted && $status == 0 ]]; then
    booted=0
  elif [[ $status == 124 || $status == 137 ]]; then
    echo "KVM did not boot the guest within $kvm_probe_seconds s"
  else
    echo "KVM stopped the guest: $(grep -m1 -i -E 'error|failure' "$probe/qemu.log" || echo "QEMU exit status $status")"
  fi
  rm -rf "$probe"
  return $booted
}

accel=${SLOTWRIGHT_GUEST_ACCEL:-}
why_not_kvm="SLOTWRIGHT_GUEST_ACCEL=tcg"
if [[ -z $accel ]]; then
  if why_not_kvm=$(kvm_boots); then accel=kvm; else accel=tcg; fi
fi
case $accel in
  kvm) echo "guest: QEMU with KVM" ;;
  tcg) echo "guest: QEMU's emulator (TCG; $why_not_kvm)" ;;
  *) echo "boot.sh: SLOTWRIGHT_GUEST_ACCEL must be kvm or tcg, not '$accel'" >&2; exit 2 ;;
esac

rm -f "$share/booted" "$share/job.status" "$share/job.log" "$share/console.log"
start=$(date +%s)
qemu_status=0
run_qemu "$accel" "$seconds" || qemu_status=$?
if [[ ! -f $share/booted ]]; then
  if [[ $qemu_status == 124 || $qemu_status == 137 ]]; then
    echo "boot.sh: the guest did not start within $seconds s under $accel" >&2
  else
    echo "boot.sh: the guest did not start under $accel (QEMU exit status $qemu_status)" >&2
  fi
  if [[ -s $share/console.log ]]; then
    echo "its console:" >&2
    tail -n 40 "$share/console.log" >&2
  fi
  exit 3
fi
echo "guest: booted in $(($(cat "$share/booted") - start)) s, ran for $(($(date +%s) - start)) s"
if [[ ! -f $share/job.status ]]; then
  if [[ $qemu_status == 124 || $qemu_status == 137 ]]; then
    echo "boot.sh: the guest's job did not finish within $seconds s" >&2
  else
    echo "boot.sh: the guest stopped before its job finished (QEMU exit status $qemu_status)" >&2
  fi
  tail -n 40 "$share/console.log" >&2 || true
  exit 3
fi
exit "$(cat "$share/job.status")"
