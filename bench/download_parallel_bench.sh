#!/usr/bin/env bash
# Wall time of a 4-link download run on the extractor road with 2 links at once against 1 at a
# time: four watch pages over an HLS video (360p with an audio group, made once by the ffmpeg
# tool) served by nginx on 127.0.0.1, both counts run alternately, best run of each. Every saved
# file is checked with ffprobe. Prints the ratio of the wall times, 2 at once / 1 at a time.
# Sites cap what one connection gets: RATE caps each connection as nginx's limit_rate (default
# 1m; RATE=0 for none, where loopback leaves the run bound by the processor alone).
#
# Usage: bench/download_parallel_bench.sh [BUILD_DIR]   (env: SECONDS_OF_VIDEO=20 RUNS=2 LINKS=4 RATE=1m)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_setup download-parallel "${1:-build}"
seconds=${SECONDS_OF_VIDEO:-20}
runs=${RUNS:-2}
links=${LINKS:-4}
command -v yt-dlp >/dev/null || { echo "yt-dlp is missing: run scripts/setup.sh" >&2; exit 2; }

hls="$MEDIA/hls-$seconds"
if [ ! -f "$hls/master.m3u8" ]; then
  rm -rf "$hls.tmp"
  mkdir -p "$hls.tmp"
  ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$seconds" \
    -f lavfi -i "sine=frequency=440:duration=$seconds" -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
    -g 25 -c:a aac -b:a 128k -shortest -f hls -hls_time 2 -hls_playlist_type vod -master_pl_name master.m3u8 \
    -var_stream_map "v:0,agroup:aud,name:360 a:0,agroup:aud,name:audio" \
    -hls_segment_filename "$hls.tmp/%v_%03d.ts" "$hls.tmp/%v.m3u8"
  mv "$hls.tmp" "$hls"
fi
# One folder per link, each with its own page over the same segments.
site="$WORK/site"
urls=()
for i in $(seq "$links"); do
  mkdir -p "$site/v$i"
  for f in "$hls"/*; do ln -s "$(realpath "$f")" "$site/v$i/"; done
  printf '<!DOCTYPE html><html><head><title>clip %d</title></head><body><video controls><source src="master.m3u8" type="application/x-mpegURL"></video></body></html>\n' "$i" > "$site/v$i/watch.html"
done
NGINX_LIMIT_RATE=${RATE:-1m} bench_nginx "$site"
for i in $(seq "$links"); do urls+=("http://127.0.0.1:$NGINX_PORT/v$i/watch.html"); done

now() { date +%s.%N; }
run_cli() { # COUNT: the wall time of one run
  rm -rf "$WORK/out"
  local t0 t1
  t0=$(now)
  "$CLI" download --engine extractor --extractor "$(command -v yt-dlp)" --parallel "$1" --folder "$WORK/out" \
    "${urls[@]}" >/dev/null 2>&1 || { echo "the run with --parallel $1 failed" >&2; exit 1; }
  t1=$(now)
  local saved=0
  for f in "$WORK/out/"*.mp4; do
    streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$f" | sort | tr '\n' ' ')
    [ "$streams" = "audio video " ] || { echo "unexpected streams in $f: $streams" >&2; exit 1; }
    saved=$((saved + 1))
  done
  [ "$saved" -eq "$links" ] || { echo "--parallel $1 saved $saved of $links files" >&2; exit 1; }
  awk "BEGIN { print $t1 - $t0 }"
}
best1=999999 best2=999999
for i in $(seq "$runs"); do
  one=$(run_cli 1)
  two=$(run_cli 2)
  printf 'run %d: %d links, 1 at a time %.2f s, 2 at once %.2f s\n' "$i" "$links" "$one" "$two"
  best1=$(awk "BEGIN { print ($one < $best1) ? $one : $best1 }")
  best2=$(awk "BEGIN { print ($two < $best2) ? $two : $best2 }")
done
awk -v a="$best1" -v b="$best2" -v n="$links" -v rate="${RATE:-1m}" 'BEGIN {
  printf "%d links, each connection capped at %s: 1 at a time %.2f s, 2 at once %.2f s\n", n, rate, a, b
  printf "wall-time ratio 2 at once / 1 at a time: %.2f\n", b / a
}'
