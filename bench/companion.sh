#!/usr/bin/env bash
# velquor-solve (texts, --roots, --json) on a 100,000-line file against cat copying the same file: total times and the cost per line.
#
#   bench/companion.sh BUILD_DIR [LINES]
# The file repeats the corpus equations (all degrees) up to LINES lines (default
# 100,000). Both commands read it from standard input and write into a pipe that
# hyperfine drains, so they do the same I/O. Prints a Markdown table of medians.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
lines=${2:-100000}
solve=$build/cli/velquor-solve

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -f "$here/corpus-to-input.awk" "$here/../tests/data/solver-cases.tsv" > "$work/corpus.txt"
awk -v n="$lines" '{l[NR] = $0} END {for (i = 0; i < n; i++) print l[i % NR + 1]}' "$work/corpus.txt" > "$work/input.txt"

hyperfine --style basic --warmup 3 --runs 15 --output pipe --export-csv "$work/times.csv" \
  -n cat "cat < '$work/input.txt'" \
  -n velquor-solve "'$solve' < '$work/input.txt'" \
  -n "velquor-solve --roots" "'$solve' --roots < '$work/input.txt'" \
  -n "velquor-solve --json" "'$solve' --json < '$work/input.txt'" >&2

bytes=$(wc -c < "$work/input.txt")
echo "### velquor-solve on $lines lines ($((bytes / 1024)) KiB, the corpus repeated; medians of 15 runs)"
echo
echo "| command | time ms | / cat | per line µs (less cat) |"
echo "|---|---:|---:|---:|"
# CSV columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, -v lines="$lines" 'NR == 1 {next} {name[NR] = $1; med[NR] = $4} END {
  base = med[2]
  for (i = 2; i <= NR; i++) {
    per = (i == 2) ? "" : sprintf("%.2f", (med[i] - base) / lines * 1e6)
    printf "| %s | %.1f | %.0f× | %s |\n", name[i], med[i] * 1000, med[i] / base, per
  }
}' "$work/times.csv"
