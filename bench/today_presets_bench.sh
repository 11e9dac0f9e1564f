#!/usr/bin/env bash
# Today's presets against HandBrakeCLI's presets of the same names, side by side on this machine:
#
#   Fast 1080p30            MP4 preset 23   (H.264, 1920x1080 box, 30 fps peak)
#   H.265 MKV 1080p30       MKV preset 6    (H.265 10-bit)
#   VP9 MKV 1080p30         MKV preset 14   (VP9 + Opus)
#   Fast 2160p60 4K AV1     MP4 preset 27   (AV1 10-bit)
#
# each on a 2160p60 HEVC 10-bit clip and a 1080p30 H.264 clip (LENGTH seconds long, 20 by default).
# Prints per case HandBrakeCLI-time / our-time (target: at least 1.10), the size ratio ours / theirs
# (target: within 0.90 .. 1.10) and both SSIMs against the source scaled to the output's size (target:
# ours no lower than theirs by more than 0.005). ROUNDS=n times each side n times, the two taking
# turns, and keeps the median (a shared machine's load comes and goes); the load average is printed
# before each case.
# ONLY=regex keeps the cases whose HandBrakeCLI preset name or source tag (hd30, uhd60) matches.
# Usage: bench/today_presets_bench.sh [BUILD]
set -euo pipefail

. "$(dirname "$0")/lib.sh"
bench_setup today "${1:-build}"
ROUNDS=${ROUNDS:-1}
LENGTH=${LENGTH:-20}
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }
bench_peer HandBrakeCLI handbrake-cli

make_fixture() { # file, ffmpeg arguments...
  local f=$1; shift
  [ -s "$f" ] || ffmpeg -nostdin -v error -y "$@" "$f"
}
UHD="$MEDIA/uhd60-hevc10-$LENGTH.mkv"
HD="$MEDIA/hd30-h264-$LENGTH.mp4"
make_fixture "$UHD" -f lavfi -i "testsrc2=size=3840x2160:rate=60:duration=$LENGTH" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$LENGTH" -ac 2 \
  -c:v libx265 -preset ultrafast -x265-params log-level=error -pix_fmt yuv420p10le -c:a aac -shortest
make_fixture "$HD" -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$LENGTH" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$LENGTH" -ac 2 \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest

# HandBrakeCLI preset | our format | our preset index | output extension
CASES=(
  "Fast 1080p30|MP4|23|mp4"
  "H.265 MKV 1080p30|MKV|6|mkv"
  "VP9 MKV 1080p30|MKV|14|mkv"
  "Fast 2160p60 4K AV1|MP4|27|mp4"
)

measure() { # prints "wall-seconds"
  /usr/bin/time -f "%e" -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" || { tail -5 "$WORK/err" >&2; return 1; }
  cat "$WORK/time"
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ssim() { # output, source: the SSIM of the output against the source scaled to its size
  local size
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$1")
  ffmpeg -nostdin -hide_banner -i "$1" -i "$2" -lavfi \
    "[1:v]scale=${size/x/:},format=yuv420p[r];[0:v]format=yuv420p[o];[o][r]ssim" -f null - 2>&1 |
    grep -o 'All:[0-9.]*' | tail -1 | cut -d: -f2
}

printf '%-22s %-6s %8s %8s %7s %6s %7s %7s\n' case source ours_s hb_s ratio size ssim_us ssim_hb
for src in "$HD" "$UHD"; do
  tag=$(basename "$src" | cut -d- -f1)
  for row in "${CASES[@]}"; do
    IFS='|' read -r hb format index ext <<<"$row"
    [[ "$hb $tag" =~ ${ONLY:-.} ]] || continue
    ours_all=""; peer_all=""
    echo "# load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
    for r in $(seq "$ROUNDS"); do
      rm -rf "$WORK/ours"; mkdir -p "$WORK/ours"
      ours_all="$ours_all $(measure "$CLI" convert --class Video --format "$format" --preset "$index" --output "$WORK/ours" "$src")"
      peer_all="$peer_all $(measure HandBrakeCLI -i "$src" -o "$WORK/peer.$ext" --preset "$hb")"
    done
    ours=$(echo "$ours_all" | median); peer=$(echo "$peer_all" | median)
    out=$(ls "$WORK/ours"/*)
    awk -v n="$hb" -v t="$tag" -v o="$ours" -v p="$peer" -v so="$(stat -c %s "$out")" \
      -v sp="$(stat -c %s "$WORK/peer.$ext")" -v qo="$(ssim "$out" "$src")" -v qp="$(ssim "$WORK/peer.$ext" "$src")" \
      'BEGIN { printf "%-22s %-6s %8.2f %8.2f %7.3f %6.3f %7.4f %7.4f\n", n, t, o, p, (o > 0 ? p / o : 0), (sp > 0 ? so / sp : 0), qo, qp }'
  done
done
