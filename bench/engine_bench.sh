#!/usr/bin/env bash
# An update of the program's own download engine against curl fetching the same files: a 35 MB
# stand-in asset (a script that answers --version), its signed SHA2-256SUMS and the runtime's zip,
# served by nginx on 127.0.0.1. The update also checks the signature and the sums, runs the two
# programs' --version and makes the new version durable before it switches to it, which curl does
# not; the ratios say what that costs. The two run in turns (which goes first alternates), RUNS
# times each; the medians are compared. Peak memory from /usr/bin/time. Target: time within 10% of
# curl's.
#
# Usage: bench/engine_bench.sh [BUILD_DIR]   (env: SIZE_MB=35 RUNS=7, at least 5; the files go
# under TMPDIR, /tmp when unset: TMPDIR=/dev/shm measures on tmpfs, without the disk's syncs)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_setup engine "${1:-build}"
size_mb=${SIZE_MB:-35}
runs=${RUNS:-7}
[ "$runs" -ge 5 ] || { echo "RUNS must be at least 5" >&2; exit 2; }
command -v curl >/dev/null || { echo "curl is missing" >&2; exit 2; }
command -v gpg >/dev/null || { echo "gpg is missing: run scripts/setup.sh" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: run scripts/setup.sh" >&2; exit 2; }

root="$WORK/root"
mkdir -p "$root/rel" "$root/deno" "$WORK/gnupg"
chmod 700 "$WORK/gnupg"
case "$(uname -m)" in aarch64) asset=yt-dlp_linux_aarch64; zip=deno-aarch64-unknown-linux-gnu.zip ;;
                      *) asset=yt-dlp_linux; zip=deno-x86_64-unknown-linux-gnu.zip ;; esac
version=$(date -u +%Y.%m.%d)
# The padding is comment lines of random text, cut to the size.
{ printf '#!/bin/sh\necho %s\nexit 0\n' "$version"; head -c $((size_mb << 20)) /dev/urandom | base64 -w 76 | sed 's/^/#/'; } \
  > "$root/rel/$asset"
truncate -s $((size_mb << 20)) "$root/rel/$asset"
printf '#!/bin/sh\necho "deno 2.5.1 (stable, release, x86_64-unknown-linux-gnu)"\n' > "$WORK/deno"
(cd "$WORK" && python3 -m zipfile -c "$root/deno/$zip" deno)
(cd "$root/deno" && sha256sum "$zip" > "$zip.sha256sum")
(cd "$root/rel" && sha256sum "$asset" > SHA2-256SUMS)
gpg() { command gpg --homedir "$WORK/gnupg" --batch --pinentry-mode loopback --passphrase '' "$@"; }
gpg --quick-gen-key "Engine bench <bench@test.invalid>" ed25519 sign never 2>/dev/null
gpg --armor --export bench@test.invalid > "$WORK/key.asc"
gpg --detach-sign --output "$root/rel/SHA2-256SUMS.sig" "$root/rel/SHA2-256SUMS"
gpgconf --homedir "$WORK/gnupg" --kill gpg-agent 2>/dev/null || true
bench_nginx "$root"
base="http://127.0.0.1:$NGINX_PORT"

# Seconds (to the millisecond: /usr/bin/time gives only hundredths) and peak KiB of one run of a
# command, as "SECONDS KIB".
measure() {
  local t0=$EPOCHREALTIME t1
  /usr/bin/time -f '%M' -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" || { cat "$WORK/err" >&2; exit 1; }
  t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" -v m="$(cat "$WORK/time")" 'BEGIN{printf "%.3f %s\n", b - a, m}'
}
run_update() {
  rm -rf "$WORK/data"
  XDG_DATA_HOME="$WORK/data" measure "$CLI" engine update --release-url "$base/rel" \
    --runtime-url "$base/deno" --keyring "$WORK/key.asc" >>"$WORK/prog"
}
run_curl() {
  rm -rf "$WORK/curl"; mkdir -p "$WORK/curl"
  measure curl -sSf -o "$WORK/curl/sums" "$base/rel/SHA2-256SUMS" -o "$WORK/curl/sig" \
    "$base/rel/SHA2-256SUMS.sig" -o "$WORK/curl/asset" "$base/rel/$asset" -o "$WORK/curl/zs" \
    "$base/deno/$zip.sha256sum" -o "$WORK/curl/zip" "$base/deno/$zip" >>"$WORK/curl.times"
}
: >"$WORK/prog"; : >"$WORK/curl.times"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then run_update; run_curl; else run_curl; run_update; fi
done
# The median of one column of a file of "SECONDS KIB" lines.
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR]=$c} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
pt=$(median "$WORK/prog" 1); pm=$(median "$WORK/prog" 2)
ct=$(median "$WORK/curl.times" 1); cm=$(median "$WORK/curl.times" 2)
# "least-most" of one column.
spread() { sort -n -k"$2" "$1" | awk -v c="$2" 'NR==1{a=$c} {b=$c} END{print a "-" b}'; }
echo "engine update against curl, the same files ($size_mb MB asset, in $(df --output=fstype "$WORK" | tail -1)), medians of $runs runs each:"
printf '  %-15s %8s %12s   %-13s %s\n' "" "time (s)" "peak (KiB)" "time spread" "peak spread"
printf '  %-15s %8s %12s   %-13s %s\n' "engine update" "$pt" "$pm" "$(spread "$WORK/prog" 1)" "$(spread "$WORK/prog" 2)" \
  "curl" "$ct" "$cm" "$(spread "$WORK/curl.times" 1)" "$(spread "$WORK/curl.times" 2)"
echo "load average before / after: $load_before / $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v p="$pt" -v c="$ct" -v pm="$pm" -v cm="$cm" 'BEGIN{ if (c <= 0) c = 0.01;
  printf "time ratio update/curl:   %.2f (target: at most 1.10)\n", p / c;
  printf "memory ratio update/curl: %.2f\n", pm / cm }'
