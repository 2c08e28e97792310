#!/bin/bash
# The guest's first process: mounts what a job needs, mounts the host's share on /share, runs
# /share/job.sh on an Xvfb display (output to /share/job.log, exit status to /share/job.status)
# and powers off.
# /share/booted tells the host the guest got this far.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8

mount_once() { mountpoint -q "$3" || mount -t "$1" "$2" "$3"; }
mount_once proc proc /proc
mount_once sysfs sys /sys
mount_once devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount_once devpts devpts /dev/pts
mount_once tmpfs tmpfs /dev/shm
mount_once tmpfs tmpfs /tmp
mount_once tmpfs tmpfs /run
mount -o remount,rw /
ip link set lo up 2>/dev/null

modprobe 9pnet_virtio && modprobe 9p
mkdir -p /share
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=1048576 share /share; then
  date +%s >/share/booted
  if [[ -f /share/job.sh ]]; then
    status=0
    # On an X display of the size the window tests have on the host (scripts/windows-tests.sh).
    xvfb-run -a -s "-screen 0 1280x1024x24" bash /share/job.sh >/share/job.log 2>&1 ||
      status=$?
    echo "$status" >/share/job.status
  fi
  umount /share
else
  echo "slotwright-init: the host's share could not be mounted" >&2
fi
sync
mount -o remount,ro /
echo o >/proc/sysrq-trigger
sleep 60
