#!/usr/bin/env bash
# The built velquor-solve on several threads against one: on the solver corpus, on the
# corpus with lines not understood mixed in, and on 100,000 generated lines (from a file
# and through a pipe), in each answer form, --threads 4 and --threads 0 print byte for
# byte what --threads 1 prints: standard output, standard error, the two through one
# descriptor (2>&1), and the exit status. Values the option refuses end with status 2.
#
#   threads_test.sh SOLVE [sanitized]
# With "sanitized" the generated input is 10,000 lines, not 100,000.
set -uo pipefail
solve=$1
sanitized=${2:-}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The corpus as input lines, one equation each.
awk -f "$here/../../bench/corpus-to-input.awk" "$here/../data/solver-cases.tsv" >"$work/corpus"
[ "$(wc -l <"$work/corpus")" -ge 800 ] || fail "the corpus gave $(wc -l <"$work/corpus") lines"

# The corpus with, after every seventh line, a line of another kind in turn: not
# understood, no solution, blank, a comment, too long; and a last line with no line feed.
awk 'BEGIN {
       n = split("0 0 1 x 2|1 2 3|0 0 0 0 5||# a comment|1e-400 0 0 1 1|0 0 0 0 0|1 2 3 4 5 6|LONG", extra, "|")
       for (long = "7"; length(long) <= 70000; ) long = long long
     }
     { print }
     NR % 7 == 0 { k = k % n + 1; print (extra[k] == "LONG" ? long : extra[k]) }' "$work/corpus" >"$work/mixed"
printf '0 0 1 -3 2' >>"$work/mixed"

# Random equations, some with complex or zero coefficients, and among them lines not
# understood, equations with no solution, comments and blank lines.
generate() {
  awk -v lines="$1" 'BEGIN {
    srand(20261220)
    for (n = 0; n < lines; n++) {
      r = rand()
      if (r < 0.02) { print "0 0 1 x 2"; continue }
      if (r < 0.03) { print "1 2 3"; continue }
      if (r < 0.04) { print "# comment " n; continue }
      if (r < 0.05) { print ""; continue }
      if (r < 0.06) { print "0 0 0 0 " int(rand() * 9 + 1); continue }
      line = ""
      for (k = 0; k < 5; k++) {
        c = sprintf("%.6g", (rand() - 0.5) * 10)
        if (rand() < 0.4) { im = sprintf("%.4g", (rand() - 0.5) * 4); c = c (im ~ /^-/ ? "" : "+") im "i" }
        if (rand() < 0.1) c = "0"
        line = line (k ? " " : "") c
      }
      print line
    }
  }'
}
if [ "$sanitized" = sanitized ]; then lines=10000; else lines=100000; fi
generate "$lines" >"$work/generated"

# compare NAME INPUT STATUS FORM [both]: runs the input with --threads 1, 4 and 0 and
# compares the runs; STATUS is how the run on one thread must end. With "both", also
# with standard error in the same descriptor as standard output.
compare() {
  local name=$1 input=$2 status=$3 form=$4 both=${5:-} t
  for t in 1 4 0; do
    "$solve" $form --threads "$t" <"$input" >"$work/out.$t" 2>"$work/err.$t"
    echo $? >"$work/status.$t"
    if [ "$both" = both ]; then
      "$solve" $form --threads "$t" <"$input" >"$work/both.$t" 2>&1
    fi
  done
  [ "$(cat "$work/status.1")" = "$status" ] || fail "$name ${form:-texts}: one thread: status $(cat "$work/status.1"), expected $status"
  [ -s "$work/out.1" ] || fail "$name ${form:-texts}: one thread printed nothing"
  for t in 4 0; do
    cmp -s "$work/status.1" "$work/status.$t" ||
      fail "$name ${form:-texts} --threads $t: status $(cat "$work/status.$t"), one thread $(cat "$work/status.1")"
    cmp -s "$work/out.1" "$work/out.$t" || fail "$name ${form:-texts} --threads $t: standard output differs"
    cmp -s "$work/err.1" "$work/err.$t" || fail "$name ${form:-texts} --threads $t: standard error differs"
    if [ "$both" = both ]; then
      cmp -s "$work/both.1" "$work/both.$t" || fail "$name ${form:-texts} --threads $t: 2>&1 differs"
    fi
  done
}

for form in "" --roots --json; do
  compare corpus "$work/corpus" 0 "$form" both
  compare "corpus with bad lines" "$work/mixed" 2 "$form" both
done
compare "generated lines" "$work/generated" 2 "" both
compare "generated lines" "$work/generated" 2 --roots both
compare "generated lines" "$work/generated" 2 --json

# The answers stay in step with the lines: one per line but blank lines and comments.
expected_lines=$(grep -cv '^$\|^#' "$work/generated")
[ "$(wc -l <"$work/out.1")" = "$expected_lines" ] ||
  fail "generated lines --json: $(wc -l <"$work/out.1") answers for $expected_lines equations"

# Through a pipe the reads end anywhere in a line, and blocks are of any size.
generate "$lines" | "$solve" --threads 4 >"$work/piped.out" 2>"$work/piped.err"
got_status=$?
"$solve" --threads 1 <"$work/generated" >"$work/file.out" 2>"$work/file.err"
[ "$got_status" = 2 ] || fail "generated lines through a pipe: status $got_status, expected 2"
cmp -s "$work/piped.out" "$work/file.out" || fail "generated lines through a pipe: standard output differs"
cmp -s "$work/piped.err" "$work/file.err" || fail "generated lines through a pipe: standard error differs"

# Values refused like any bad option: a message, the hint, status 2, nothing answered.
for value in x -1 1025 1.5 "" 99999999999999999999; do
  echo "0 0 1 -3 2" | "$solve" --threads "$value" >"$work/out" 2>"$work/err"
  got_status=$?
  [ "$got_status" = 2 ] || fail "--threads '$value': status $got_status, expected 2"
  [ ! -s "$work/out" ] || fail "--threads '$value': answered [$(cat "$work/out")]"
  [ "$(cat "$work/err")" = "velquor-solve: --threads needs a whole number from 0 to 1024, not '$value'
Try 'velquor-solve --help'." ] || fail "--threads '$value': stderr [$(cat "$work/err")]"
done

[ "$failures" -eq 0 ] || exit 1
echo "all velquor-solve --threads checks passed"
