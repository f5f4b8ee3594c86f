#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a number of seconds each, over a
# copy of its seed corpus (the seeds in the tree stay as they are), and fails
# when any target reports a finding. Prints executions and coverage per
# target; a finding leaves its input under <build>/fuzz-run/<target>/.
#
# usage: fuzz/run.sh <build-dir> [seconds-per-target] [target...]
set -u

build=${1:?usage: fuzz/run.sh <build-dir> [seconds-per-target] [target...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in "$here"/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

# Leaks are findings; a unit the view deletes twice is one too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
summary=()
for target in "${targets[@]}"; do
  exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "== $target: not built, skipped"
    summary+=("$target: not built")
    continue
  fi
  work="$build/fuzz-run/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp "$here/corpus/$target"/* "$work/corpus/" 2>/dev/null
  # The targets whose leak suppressions need whole allocation stacks, as
  # fuzz/CMakeLists.txt gives them for their corpus tests; unwinding every
  # allocation slows them several times, so an input has longer.
  options=$ASAN_OPTIONS
  timeout=25
  case $target in
    fuzz_text_shaping)
      options="$options:fast_unwind_on_malloc=0"
      timeout=120
      ;;
  esac
  echo "== $target: ${seconds}s"
  # One process per target; -rss_limit_mb bounds what one input may take.
  ASAN_OPTIONS=$options "$exe" -max_total_time="$seconds" -timeout=$timeout -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1
  status=$?
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/log" | tail -n 1)
  execs=$(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}')
  cov=$(sed -nE 's/.*cov: ([0-9]+) ft: ([0-9]+).*/\1 edges, \2 features/p' "$work/log" | tail -n 1)
  corpus=$(ls "$work/corpus" | wc -l)
  line="$target: ${execs:-?} executions, coverage ${cov:-?}, corpus $corpus inputs"
  if [ $status -ne 0 ]; then
    line="$line -- FINDING (exit $status), see $work/log"
    failed+=("$target")
    grep -E 'ERROR|SUMMARY|property violated|Test unit written' "$work/log" | head -n 8
  fi
  echo "$line"
  [ -n "$done_line" ] && echo "   $done_line"
  summary+=("$line")
done

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}"
  exit 1
fi
