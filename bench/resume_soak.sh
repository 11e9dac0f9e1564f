#!/usr/bin/env bash
# Resume soak: a batch of 10 clips converted with --parallel auto is killed with SIGKILL at a random
# moment, then continued with 'convert --resume' (itself killed at random too, now and then), ROUNDS
# times (50 by default). After each round every source must have exactly one readable output of
# its length (ffprobe), no other file may be in the output folder, and no journal may be left.
# Prints one line per round and the count of good rounds; the exit status is 1 when any was bad.
#
# Usage: bench/resume_soak.sh [BUILD]     (ROUNDS=n to change the count)
set -euo pipefail

. "$(dirname "$0")/lib.sh"
bench_setup resume-soak "${1:-build}"
ROUNDS=${ROUNDS:-50}
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME"

# Ten clips of 3 s with picture and sound, two of them audio only.
for i in $(seq -w 1 10); do
  clip="$MEDIA/c$i.mp4"
  [ -s "$clip" ] && continue
  if [ "$i" -le 2 ]; then
    ffmpeg -nostdin -v error -y -f lavfi -i "sine=frequency=$((200 + 10#$i * 50)):duration=3" -c:a aac "$clip"
  else
    ffmpeg -nostdin -v error -y -f lavfi -i "testsrc=size=320x240:rate=25:duration=3" \
      -f lavfi -i "sine=frequency=440:duration=3" -c:v libx264 -preset veryfast -pix_fmt yuv420p \
      -c:a aac -shortest "$clip"
  fi
done
mapfile -t batch < <(printf '%s\n' "$MEDIA"/c*.mp4)

journal() { find "$XDG_CONFIG_HOME" -name cli-conversion.journal | head -n 1; }

# The whole run once, for the scale of the random kill times.
start=$(date +%s%N)
"$CLI" convert --class Video --format MP4 --parallel auto --output "$WORK/once" "${batch[@]}" >/dev/null 2>&1
full_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "an uninterrupted run: ${full_ms} ms"

good=0
for round in $(seq 1 "$ROUNDS"); do
  out="$WORK/out$round"
  kill_ms=$(( RANDOM % full_ms ))
  "$CLI" convert --class Video --format MP4 --parallel auto --output "$out" "${batch[@]}" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v ms="$kill_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  # A run that ended before its kill time counts as not interrupted.
  if kill -9 "$pid" 2>/dev/null; then hit=killed; else hit=ended; fi
  wait "$pid" 2>/dev/null || true
  resumes=0
  # A resume may itself be killed (one in four), and is then resumed again.
  while [ -n "$(journal)" ] && [ "$resumes" -lt 5 ]; do
    resumes=$((resumes + 1))
    if [ $((RANDOM % 4)) -eq 0 ]; then
      "$CLI" convert --resume >/dev/null 2>&1 &
      rpid=$!
      sleep "$(awk -v ms=$(( RANDOM % full_ms )) 'BEGIN { printf "%.3f", ms / 1000 }')"
      kill -9 "$rpid" 2>/dev/null || true
      wait "$rpid" 2>/dev/null || true
    else
      "$CLI" convert --resume >/dev/null 2>&1 || true
    fi
  done
  # Killed before the journal was written: nothing was made yet, so the run starts again.
  if [ ! -d "$out" ] || [ -z "$(ls -A "$out")" ]; then
    "$CLI" convert --class Video --format MP4 --parallel auto --output "$out" "${batch[@]}" >/dev/null 2>&1 || true
  fi
  bad=""
  [ -z "$(journal)" ] || bad="$bad journal-left"
  names=$(ls -A "$out" | sort | tr '\n' ' ')
  want=$(for f in "${batch[@]}"; do basename "${f%.mp4}.mp4"; done | sort | tr '\n' ' ')
  [ "$names" = "$want" ] || bad="$bad files:[$names]"
  for f in "${batch[@]}"; do
    o="$out/$(basename "$f")"
    d=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$o" 2>/dev/null || echo 0)
    awk -v d="$d" 'BEGIN { exit !(d > 2.9 && d < 3.2) }' || bad="$bad $(basename "$o"):${d}s"
  done
  if [ -z "$bad" ]; then good=$((good + 1)); echo "round $round: $hit at ${kill_ms} ms, $resumes resume(s): good"
  else echo "round $round: $hit at ${kill_ms} ms, $resumes resume(s): BAD$bad"; fi
  rm -rf "$out"
done
echo "good rounds: $good of $ROUNDS"
[ "$good" -eq "$ROUNDS" ]
