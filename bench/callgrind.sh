#!/usr/bin/env bash
# Instructions per equation inside SolveEquation, per degree, and inside CertifyRoots, per group, counted by
# callgrind (repeatable, unlike times).
#
#   bench/callgrind.sh BUILD_DIR [ROUNDS]
# Prints two Markdown tables. Keeps the callgrind files in BUILD_DIR/bench/callgrind/ for
# callgrind_annotate.
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-5}
out=$build/bench/callgrind
mkdir -p "$out"
echo "### Instructions per equation in SolveEquation (callgrind, $rounds rounds of the corpus)"
echo
echo "| degree | equations solved | instructions per equation |"
echo "|---|---:|---:|"
for degree in 4 3 2 1; do
  file=$out/degree$degree.out
  solved=$(valgrind --tool=callgrind --toggle-collect='SolveEquation*' --callgrind-out-file="$file" \
    "$build/bench/velquor_solve_corpus" "$degree" "$rounds" 2>/dev/null | awk '{print $1}')
  total=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  awk -v d="$degree" -v s="$solved" -v t="$total" 'BEGIN {printf "| %d | %d | %.0f |\n", d, s, t / s}'
done

echo
echo "### Instructions per equation in CertifyRoots (callgrind, $rounds rounds of each group)"
echo
echo "| group | equations certified | instructions per equation |"
echo "|---|---:|---:|"
for group in quartic cubic quadratic stiff-quartic stiff-cubic; do
  file=$out/certify-$group.out
  certified=$(valgrind --tool=callgrind --toggle-collect='CertifyRoots*' --callgrind-out-file="$file" \
    "$build/bench/velquor_certify_groups" "$group" "$rounds" 2>/dev/null | awk '{print $1}')
  total=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  awk -v g="$group" -v s="$certified" -v t="$total" 'BEGIN {printf "| %s | %d | %.0f |\n", g, s, t / s}'
done
