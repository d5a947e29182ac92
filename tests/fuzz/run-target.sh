#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on its corpus (new inputs in the build tree, seeds from
# tests/fuzz/corpus/NAME) and says how many inputs it ran and how many crashed it.
#   run-target.sh BINARY SECONDS BUILD_DIR
set -u
binary=$1 seconds=$2 dir=$3
name=$(basename "$binary"); name=${name#fuzz_}
here=$(cd "$(dirname "$0")" && pwd)
seeds=$here/corpus/$name; [ -d "$seeds" ] || seeds=
mkdir -p "$dir/fuzz-corpus/$name" "$dir/fuzz-artifacts" "$dir/fuzz-logs"
log=$dir/fuzz-logs/$name.log
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy LSAN_OPTIONS=suppressions=$here/lsan.supp \
  ASAN_OPTIONS=allocator_may_return_null=1 \
  "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
  -artifact_prefix="$dir/fuzz-artifacts/$name-" "$dir/fuzz-corpus/$name" $seeds > "$log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
crashes=$(find "$dir/fuzz-artifacts" -name "$name-*" | wc -l)
echo "$name: ${runs:-?} executions in $seconds s, $crashes crash files, exit $status (log $log)"
exit $status
