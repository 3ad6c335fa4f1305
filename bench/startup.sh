#!/usr/bin/env bash
# Start-up of the desktop program against the minimal Qt dialog: time to the first shown window and peak memory.
#
#   bench/startup.sh BUILD_DIR [RUNS]
# Runs each program RUNS times (default 15), interleaved, on the offscreen platform,
# with the start-up probe preloaded (bench/StartupProbe.cpp): it records the time from
# launch until the first window is exposed and painted, and the peak resident memory
# then, and ends the program. Prints a Markdown table of medians and ratios, against the
# empty dialog and against the same dialog with one line of text (which loads the fonts).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
probe=$build/bench/libvelquor_startup_probe.so
launch=$build/bench/velquor_launch
minimal=$build/bench/bench_minimal_dialog
velquor=$build/app/velquor

if [ ! -x "$launch" ] || [ ! -f "$probe" ] || [ ! -x "$minimal" ]; then
  echo "Start-up: skipped, the harness was not built (Qt 6 Widgets not found)."
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

names=(minimal minimal-label)
if [ -x "$velquor" ]; then
  names+=(velquor)
else
  echo "Start-up: $velquor is not built; measuring the yardsticks only." >&2
fi

run_one() { # name [file the probe writes to]
  local out=$work/${2:-$1}.txt
  local command
  case $1 in
    minimal) command=("$minimal") ;;
    minimal-label) command=("$minimal" --label) ;;
    velquor) command=("$velquor") ;;
  esac
  VELQUOR_PROBE_OUT=$out LD_PRELOAD=$probe timeout 60 "$launch" "${command[@]}" >/dev/null 2>&1 || true
}

# One warm-up round fills the page cache and the font caches for everyone alike.
for name in "${names[@]}"; do run_one "$name" warmup; done
for ((r = 0; r < runs; r++)); do
  for name in "${names[@]}"; do run_one "$name"; done
done

median() { # file column
  sort -g -k"$2","$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {if (NR == 0) {print "nan"; exit} m = int((NR + 1) / 2); if (NR % 2) print v[m]; else print (v[m] + v[m + 1]) / 2}'
}

echo "### Start-up to the first shown window (offscreen, $runs runs each, medians)"
echo
echo "| program | runs | time ms | peak memory MiB | time / minimal | memory / minimal | time / with label | memory / with label |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
base_t=$(median "$work/minimal.txt" 1)
base_m=$(median "$work/minimal.txt" 2)
label_t=$(median "$work/minimal-label.txt" 1)
label_m=$(median "$work/minimal-label.txt" 2)
for name in "${names[@]}"; do
  file=$work/$name.txt
  n=$( [ -f "$file" ] && wc -l < "$file" || echo 0)
  if [ "$n" -eq 0 ]; then
    echo "| $name | 0 | (did not show a window) | | | | | |"
    continue
  fi
  t=$(median "$file" 1)
  m=$(median "$file" 2)
  awk -v n="$name" -v runs="$n" -v t="$t" -v m="$m" -v bt="$base_t" -v bm="$base_m" -v lt="$label_t" -v lm="$label_m" \
    'BEGIN {printf "| %s | %d | %.1f | %.1f | %.2f× | %.2f× | %.2f× | %.2f× |\n", n, runs, t, m / 1024, t / bt, m / bm, t / lt, m / lm}'
done
