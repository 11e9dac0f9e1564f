#!/usr/bin/env bash
# The program at scale factor 2 on a 1920 x 1080 screen (run inside desktop_session.sh): the main
# window, and the log window Alt+L opens, lie wholly on the screen.
#   screen_fit_check.sh PROGRAM
set -euo pipefail
program=$1
home=$(mktemp -d)
app=""
cleanup() {
  if [ -n "$app" ]; then
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap cleanup EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" QT_SCALE_FACTOR=2 \
  "$program" >/dev/null 2>&1 &
app=$!

# Every window of the program shown on the screen, each wholly inside 1920 x 1080.
windows_fit() {
  local want=$1 count=0 id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -le 1 ] && continue
    count=$((count + 1))
    echo "window $id at ${X},${Y} ${WIDTH}x${HEIGHT}" >>"$home/seen"
    if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt 1920 ] || [ $((Y + HEIGHT)) -gt 1080 ]; then
      echo "window $id at ${X},${Y} ${WIDTH}x${HEIGHT} is not wholly on the 1920x1080 screen"
      return 2
    fi
  done
  [ "$count" -ge "$want" ]
}

wait_for() {
  local want=$1 rc
  for _ in $(seq 100); do
    rc=0
    windows_fit "$want" || rc=$?
    [ "$rc" -eq 0 ] && return 0
    [ "$rc" -eq 2 ] && return 1
    sleep 0.1
  done
  echo "fewer than $want windows of the program appeared"
  return 1
}

wait_for 1
echo "the main window fits"
xdotool search --onlyvisible --pid "$app" | head -n1 | xargs -I{} xdotool windowactivate --sync {} >/dev/null 2>&1 || true
xdotool key alt+l
wait_for 2
echo "the log window fits beside it"
sort -u "$home/seen" | tail -n 3
