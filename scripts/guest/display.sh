# Sourced by the jobs that run in the guest: starts an Xvfb display of the size the window tests
# use on the host and exports DISPLAY.
Xvfb :1 -screen 0 1280x1024x24 -nolisten tcp -ac >/tmp/xvfb.log 2>&1 &
export DISPLAY=:1
for _ in $(seq 100); do
  [[ -S /tmp/.X11-unix/X1 ]] && break
  sleep 0.1
done
if [[ ! -S /tmp/.X11-unix/X1 ]]; then
  echo "display.sh: Xvfb did not start:" >&2
  cat /tmp/xvfb.log >&2
  exit 1
fi
