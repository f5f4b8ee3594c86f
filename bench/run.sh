#!/usr/bin/env bash
# Runs every benchmark of a release build with the benchmarks and prints the
# table, ending with one `ratio <name> <value>` line per ratio.
# Usage: bench/run.sh [build folder, default build/bench]
# BENCH_REPETITIONS (default 3) sets the repetitions whose median is kept.
# The results (JSON) and the pictures of the run go to <build>/bench-results.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-build/bench}"
bin="$build/bench"
out="$build/bench-results"
repetitions="${BENCH_REPETITIONS:-3}"
# The Debian interpreter, which has python3-matplotlib.
python="${PYTHON:-/usr/bin/python3}"
[ -x "$python" ] || python=python3

[ -d "$bin" ] || { echo "run.sh: no benchmarks in $bin (configure with ZIZ_BUILD_BENCH=ON)" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.json
export ZIZ_BENCH_OUT="$out"

for name in bench_projection bench_fitting bench_listing bench_memory bench_draw3d bench_draw2d bench_pick bench_labels bench_png \
  bench_display bench_huge_curves; do
  if [ ! -x "$bin/$name" ]; then
    echo "run.sh: $name is not built; its ratios will read nan" >&2
    continue
  fi
  echo "== $name"
  "$bin/$name" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json
done

echo "== matplotlib"
"$bin/bench_scene2d" 1000 "$out/scene2d.json"
"$python" "$here/matplotlib_scene.py" "$out/scene2d.json" "$out/matplotlib.png" "$repetitions" \
  > "$out/matplotlib.json"
cat "$out/matplotlib.json"

"$python" "$here/report.py" "$out"
