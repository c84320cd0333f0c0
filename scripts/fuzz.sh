#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang into build-fuzz/ and runs each for SECONDS
# (default 60), one after another on one core. With --runs N a harness stops as well once it has
# run N inputs, whichever comes first. Exits non-zero when any harness finds a crash, a leak or
# undefined behaviour; the input that did it is kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [--runs N] [SECONDS] [HARNESS...]   (no HARNESS: all of them)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: $0 [--runs N] [SECONDS] [HARNESS...]"
runs_limit=-1  # libFuzzer's own default: no limit
if [ "${1:-}" = "--runs" ]; then
  runs_limit=${2:-}
  [[ "$runs_limit" =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }
  shift 2
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }

bash "$root/scripts/setup.sh"
# clang with its libFuzzer, and llvm for the symbolizer that names the lines in a report.
bash "$root/scripts/install-packages.sh" clang libclang-rt-dev llvm

build="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

# Every report stops its run; leaks are looked for after every input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen

mkdir -p "$build/findings"
failed=()
summary=()
while read -r harness max_len; do
  [ -z "$harness" ] && continue
  if [ $# -gt 0 ] && [[ " $* " != *" $harness "* ]]; then continue; fi
  # New inputs go to the working corpus; the seeds in the repository stay as they are.
  work="$build/corpus/$harness"
  mkdir -p "$work"
  log="$build/$harness.log"
  echo "== $harness: ${seconds}s"
  status=0
  started=$SECONDS
  "$build/$harness" "$work" "$root/fuzz/corpus/$harness" -max_len="$max_len" \
    -max_total_time="$seconds" -runs="$runs_limit" -print_final_stats=1 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$build/findings/$harness-" </dev/null >"$log" 2>&1 || status=$?
  took=$((SECONDS - started))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  summary+=("$(printf '%-14s %12s executions %8s per second %6s s' "$harness" "${runs:-?}" \
    "${rate:-?}" "$took")")
  if [ "$status" -ne 0 ]; then
    failed+=("$harness")
    echo "$harness FAILED (exit status $status); the report:"
    grep -E -A40 'ERROR|runtime error|broken promise|deadly signal|Test unit written' "$log" |
      head -n 80 || true
  fi
done <"$build/harnesses.txt"

echo
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "Nothing found."
