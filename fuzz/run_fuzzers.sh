#!/usr/bin/env bash
# fuzz/run_fuzzers.sh BUILD [SECONDS] [TARGET...]
#
# Runs each fuzz target of BUILD/fuzz/ (every one unless named) for SECONDS seconds (20 by
# default) from its committed seeds (fuzz/corpus/TARGET/), which it never changes: what the
# run adds goes to BUILD/fuzz/corpus/TARGET/, a finding's input to BUILD/fuzz/findings/.
# Prints the executions, the speed, the corpus and the coverage reached by each, and exits
# with 1 when any target found anything. The targets work in a scratch folder of their own,
# so every path handed to them is absolute.
set -uo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:?usage: fuzz/run_fuzzers.sh BUILD [SECONDS] [TARGET...]}")
seeds=$(realpath fuzz/corpus)
seconds=${2:-20}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(panel_config flight_state steps timeline parameter_keys player_state id3_tag wave_resource ins_region)
fi

symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}${symbolizer:+:external_symbolizer_path=$symbolizer}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
printf '%-16s %12s %10s %8s %8s  %s\n' target executions 'exec/s' corpus cover result
for target in "${targets[@]}"; do
  program=$build/fuzz/${target}_fuzzer
  work=$build/fuzz/corpus/$target
  findings=$build/fuzz/findings
  log=$build/fuzz/$target.log
  mkdir -p "$work" "$findings"
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$work" "$seeds/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(ls "$work" | wc -l)
  cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  if [ $status -eq 0 ]; then
    result="no findings"
  else
    result="FINDING (exit $status): see $log and $findings/"
    failed=1
  fi
  printf '%-16s %12s %10s %8s %8s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "$corpus" "${cover:-?}" "$result"
done
exit $failed
