#!/usr/bin/env bash
# One fuzz target for FUZZ_SECONDS (default 20): the seeds are read, new inputs go to the work
# folder (never into the repository), a crash or leak leaves its input beside them and fails.
# The last lines give the executions and the coverage (libFuzzer's "cov:").
set -euo pipefail
target=$1 seeds=$2 work=$3
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/last.log"
status=0
"$target" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$seeds" >"$log" 2>&1 || status=$?
grep -E '^#[0-9]+.*(DONE|cov:)' "$log" | tail -1 || true
grep -E '^stat::number_of_executed_units|^Done ' "$log" || true
if [ "$status" -ne 0 ]; then
  tail -60 "$log"
  echo "fuzz target failed (status $status); the input is in $work/artifacts/" >&2
fi
exit "$status"
