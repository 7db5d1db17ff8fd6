#!/usr/bin/env bash
# Runs each fuzz target for a while over its corpus (seeds first), two at a time, at low
# priority. Crashes, leaks, hangs and allocations above 256 MB are kept under
# <build>/findings/<target>/.
# Usage: tests/fuzz/run.sh <seconds per target> [build-dir] [targets...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:?seconds per target}
build=${2:-"$here/build-fuzz"}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
named=${#targets[@]}
[ ${#targets[@]} -eq 0 ] && targets=(Flt Gol Rpt Ddf Import PrintMan)
# The report database's and the updater's readers, on damaged databases.
[ "$named" -gt 0 ] || targets+=(ReportDb Update)
run_one() {
  local kind=$1 lower
  lower=$(echo "$kind" | tr '[:upper:]' '[:lower:]')
  local corpus="$build/corpus/$lower" findings="$build/findings/$lower"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  for d in "$here/tests/fuzz/seeds/$lower" "$here/tests/fuzz/regressions/$lower"; do
    [ -d "$d" ] && seeds+=("$d")
  done
  LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp" nice -n 15 "$build/bin/fuzz_$kind" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536 -detect_leaks=1 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$build/fuzz_$kind.log" 2>&1 || true
  echo "fuzz_$kind: $(grep -E '^stat::number_of_executed_units' "$build/fuzz_$kind.log" || true)" \
       "findings: $(ls "$findings" | wc -l)"
}
# Two targets at a time: at most two cores.
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  run_one "${targets[i]}" &
  [ $((i + 1)) -lt ${#targets[@]} ] && run_one "${targets[i + 1]}" &
  wait
done
