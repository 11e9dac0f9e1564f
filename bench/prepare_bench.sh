#!/usr/bin/env bash
# Picture preparation on the picture encoder's worker: a 2160p60 HEVC 10-bit clip (LENGTH seconds,
# 10 by default; testsrc2 pictures) to MP4 "Fast 1080p30" (scaled to 1920x1080, H.264), and the same
# HDR (PQ) clip to "Fast 1080p30" (tone-mapped and scaled), each timed with the run's encoders and
# preparation on worker threads and with everything on one thread (MW_ONE_THREAD_RUN=1).
# Prints per case one-thread-time / our-time and how many cores our run kept busy (CPU time / wall
# time; 2 is both cores of this machine). ROUNDS=n takes turns n times and keeps the medians.
# BASE=path/to/another/mediawizard-cli adds that build's time (before/after a change).
# Usage: bench/prepare_bench.sh [BUILD]
set -euo pipefail

. "$(dirname "$0")/lib.sh"
bench_setup prepare "${1:-build}"
ROUNDS=${ROUNDS:-3}
LENGTH=${LENGTH:-10}
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

make_fixture() { # file, ffmpeg arguments...
  local f=$1; shift
  [ -s "$f" ] || ffmpeg -nostdin -v error -y "$@" "$f"
}
SDR="$MEDIA/uhd60-hevc10-$LENGTH.mkv"
HDR="$MEDIA/uhd60-hevc10-pq-$LENGTH.mkv"
for f in SDR HDR; do
  tags=""
  [ $f = HDR ] && tags="-color_primaries bt2020 -color_trc smpte2084 -colorspace bt2020nc"
  # shellcheck disable=SC2086
  make_fixture "${!f}" -f lavfi -i "testsrc2=size=3840x2160:rate=60:duration=$LENGTH" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$LENGTH" -ac 2 \
    -c:v libx265 -preset ultrafast -x265-params log-level=error -pix_fmt yuv420p10le $tags -c:a aac -shortest
done

measure() { # prints "wall cpu"
  /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" || { tail -5 "$WORK/err" >&2; return 1; }
  awk '{ print $1, $2 + $3 }' "$WORK/time"
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
convert() { # cli, source
  rm -rf "$WORK/out"; mkdir -p "$WORK/out"
  measure "$1" convert --class Video --format MP4 --preset 23 --output "$WORK/out" "$2"
}

printf '%-6s %8s %8s %8s %6s %7s %s\n' case ours_s one_s base_s ratio cores load
for src in SDR HDR; do
  ours=""; one=""; base=""; cpu=""
  load=$(cut -d' ' -f1 /proc/loadavg)
  for r in $(seq "$ROUNDS"); do
    read -r w c < <(convert "$CLI" "${!src}"); ours="$ours $w"; cpu="$cpu $(awk -v c="$c" -v w="$w" 'BEGIN { print c / w }')"
    read -r w c < <(MW_ONE_THREAD_RUN=1 convert "$CLI" "${!src}"); one="$one $w"
    if [ -n "${BASE:-}" ]; then read -r w c < <(convert "$BASE" "${!src}"); base="$base $w"; fi
  done
  o=$(echo "$ours" | median); t=$(echo "$one" | median); b=$(echo "${base:-0}" | median)
  awk -v n="$src" -v o="$o" -v t="$t" -v b="$b" -v c="$(echo "$cpu" | median)" -v l="$load" \
    'BEGIN { printf "%-6s %8.2f %8.2f %8.2f %6.3f %7.2f %s\n", n, o, t, b, t / o, c, l }'
done
