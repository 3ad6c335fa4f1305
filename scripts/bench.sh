#!/usr/bin/env bash
# Builds the benchmarks in build-bench (Release) and runs them all: solver speed and accuracy against Eigen, formula-only and certified, the certified radii, instruction counts, the companion, start-up.
#
#   scripts/bench.sh          everything; the tables go to build-bench/bench-results.md and the screen
#   scripts/bench.sh --quick  shorter runs, for trying the set-up
# Not part of the tests: nothing here runs under ctest or scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = --quick ] && quick=1

scripts/setup.sh bench

jobs=$(nproc)
build=build-bench
results=$build/bench-results.md

echo "== configure and build ($build, Release)"
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELQUOR_BENCH=ON -DBUILD_TESTING=OFF -DVELQUOR_GUI=ON >/dev/null; then
  echo "bench: configuring with the desktop program failed; going on without it" >&2
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELQUOR_BENCH=ON -DBUILD_TESTING=OFF -DVELQUOR_GUI=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target velquor_bench velquor_accuracy velquor_certify_accuracy velquor_certify_groups velquor_solve_corpus velquor-solve
# The start-up harness and the desktop program are optional: their table says what is missing.
cmake --build "$build" -j"$jobs" --target bench_minimal_dialog velquor_startup_probe velquor_launch 2>/dev/null \
  || echo "bench: the start-up harness did not build" >&2
cmake --build "$build" -j"$jobs" --target velquor 2>/dev/null || echo "bench: velquor did not build" >&2

if [ "$quick" -eq 1 ]; then
  speed_args=(--benchmark_repetitions=2 --benchmark_min_time=0.05)
  callgrind_rounds=1
  startup_runs=3
else
  speed_args=()
  callgrind_rounds=5
  startup_runs=15
fi

{
  echo "## Velquor benchmarks"
  echo
  echo "- commit: $(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet HEAD -- math solver 2>/dev/null || echo ' (math/ or solver/ modified)')"
  echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "- machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) CPUs, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo); $(g++ --version | head -1); glibc $(ldd --version | head -1 | awk '{print $NF}')"
  echo "- command: scripts/bench.sh$([ "$quick" -eq 1 ] && echo ' --quick')"
  echo
} > "$results"

echo "== solver accuracy"
"$build/bench/velquor_accuracy" --worst | tee -a "$results"
echo >> "$results"

echo "== accuracy and certified radii on the hard equations"
"$build/bench/velquor_certify_accuracy" | tee -a "$results"
echo >> "$results"

echo "== solver speed"
"$build/bench/velquor_bench" "${speed_args[@]}" | tee "$build/bench-speed.txt"
sed -n '/^### /,$p' "$build/bench-speed.txt" >> "$results"
echo >> "$results"

echo "== one certified solve at a time"
"$build/bench/velquor_certify_groups" --slowest | tee -a "$results"
echo >> "$results"

echo "== the slowest kinds of line"
echo "### The slowest kinds of line, one at a time (velquor-solve --json, wall time, fastest of 3)" >> "$results"
echo >> "$results"
python3 bench/slowest_lines.py "$build/cli/velquor-solve" | tee -a "$results"
echo >> "$results"

echo "== instruction counts"
bench/callgrind.sh "$build" "$callgrind_rounds" | tee -a "$results"
echo >> "$results"

echo "== companion"
bench/companion.sh "$build" | tee -a "$results"
echo >> "$results"

echo "== start-up"
bench/startup.sh "$build" "$startup_runs" | tee -a "$results"

echo
echo "== all tables: $results"
cat "$results"
