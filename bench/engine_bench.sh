#!/usr/bin/env bash
# An update of the program's own download engine against curl fetching the same files: a 35 MB
# stand-in asset (a script that answers --version), its signed SHA2-256SUMS and the runtime's zip,
# served by nginx on 127.0.0.1. The update also checks the signature and the sums and runs the two
# programs' --version, which curl does not; the ratio says what that costs. Best run of each; peak
# memory from /usr/bin/time. Target: time within 10% of curl's.
#
# Usage: bench/engine_bench.sh [BUILD_DIR]   (env: SIZE_MB=35 RUNS=3)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
bench_setup engine "${1:-build}"
size_mb=${SIZE_MB:-35}
runs=${RUNS:-3}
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

# Seconds and peak KiB of one run of a command, as "SECONDS KIB".
measure() {
  /usr/bin/time -f '%e %M' -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" || { cat "$WORK/err" >&2; exit 1; }
  cat "$WORK/time"
}
best_prog="" best_curl=""
for _ in $(seq "$runs"); do
  rm -rf "$WORK/data" "$WORK/curl"; mkdir -p "$WORK/curl"
  r=$(XDG_DATA_HOME="$WORK/data" measure "$CLI" engine update --release-url "$base/rel" \
        --runtime-url "$base/deno" --keyring "$WORK/key.asc")
  [ -z "$best_prog" ] || awk -v a="$r" -v b="$best_prog" 'BEGIN{split(a,x," ");split(b,y," ");exit !(x[1]<y[1])}' \
    && best_prog=$r
  r=$(measure curl -sSf -o "$WORK/curl/sums" "$base/rel/SHA2-256SUMS" -o "$WORK/curl/sig" \
        "$base/rel/SHA2-256SUMS.sig" -o "$WORK/curl/asset" "$base/rel/$asset" -o "$WORK/curl/zs" \
        "$base/deno/$zip.sha256sum" -o "$WORK/curl/zip" "$base/deno/$zip")
  [ -z "$best_curl" ] || awk -v a="$r" -v b="$best_curl" 'BEGIN{split(a,x," ");split(b,y," ");exit !(x[1]<y[1])}' \
    && best_curl=$r
done
read -r pt pm <<<"$best_prog"
read -r ct cm <<<"$best_curl"
echo "engine update ($size_mb MB asset): ${pt} s, peak ${pm} KiB"
echo "curl, the same files:            ${ct} s, peak ${cm} KiB"
awk -v p="$pt" -v c="$ct" 'BEGIN{ if (c <= 0) c = 0.01; printf "time ratio update/curl: %.2f (target: at most 1.10)\n", p / c }'
