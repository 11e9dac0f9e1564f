#!/usr/bin/env bash
# Runs a window host on a private X server (Xvfb) with a window manager (openbox), a private
# session bus and the AT-SPI bus and registry of at-spi2-core, as a desktop with a screen reader
# has them:
#   desktop_session.sh PROGRAM ARGS...
# Everything it starts ends with it; the run is bounded in time.
set -euo pipefail
if [ -z "${MW_WALK_INSIDE:-}" ]; then
  export MW_WALK_INSIDE=1
  exec timeout 150 dbus-run-session -- "$0" "$@"
fi
scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$scratch"
chmod 700 "$scratch"
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"
# A window manager, as on a desktop: it gives the keyboard back to the window a dialog leaves.
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
