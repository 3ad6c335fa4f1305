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

echo
echo "### Instructions per equation on the quartic sets (callgrind, $rounds rounds of each)"
echo
echo "Window: the formulas (SolveEquation), then CertifyRoots; batch: CertifyEquation, which estimates a real"
echo "equation in real arithmetic (RealEstimates) instead of running the formulas."
echo
echo "| group | equations | formulas | estimates | window certification | window total | batch total |"
echo "|---|---:|---:|---:|---:|---:|---:|"
count() {  # count FUNCTION GROUP MODE: instructions per equation inside FUNCTION
  local file=$out/$2-$3-${1%\*}.out solved total
  solved=$(valgrind --tool=callgrind --toggle-collect="$1" --callgrind-out-file="$file" \
    "$build/bench/velquor_certify_groups" "$2" "$rounds" "$3" 2>/dev/null | awk '{print $1}')
  total=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  awk -v s="$solved" -v t="$total" 'BEGIN {printf "%.0f", t / s}'
}
for group in sample-A sample-B sample-C sample-D sample-E sample-F real-quartics published; do
  formulas=$(count 'SolveEquation*' "$group" window)
  certify=$(count 'CertifyRoots*' "$group" window)
  estimates=$(count '*RealEstimates*' "$group" batch)
  batch=$(count 'CertifyEquation*' "$group" batch)
  equations=$("$build/bench/velquor_certify_groups" "$group" 1 batch | awk '{print $1}')
  echo "| $group | $equations | $formulas | $estimates | $certify | $((formulas + certify)) | $batch |"
done

