#!/usr/bin/env bash
# The built velquor-solve on real descriptors: write errors (/dev/full, a closed
# standard output), read errors (a directory, a closed standard input), a closed pipe
# with and without SIGPIPE, answers through a pipe pair one line at a time, memory
# bounded on a huge line and on millions of lines, --json through jq, and the examples of
# the README and --help. What reads standard input is tried on one thread and on four.
#
#   binary_io_test.sh SOLVE [sanitized]
# With "sanitized" the memory limit is not applied (the sanitizers reserve far more
# address space than the program uses).
set -uo pipefail
solve=$1
sanitized=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect NAME STATUS STDERR: compares the last run's status and standard error.
expect() {
  local name=$1 status=$2 err=$3
  [ "$got_status" = "$status" ] || fail "$name: exit status $got_status, expected $status"
  [ "$(cat "$work/err")" = "$err" ] || fail "$name: stderr [$(cat "$work/err")], expected [$err]"
}

# Every way a write can fail: one line naming it, status 1.
full="velquor-solve: write error: No space left on device"
"$solve" 0 0 1 -3 2 >/dev/full 2>"$work/err"; got_status=$?; expect "answer to /dev/full" 1 "$full"
"$solve" --help >/dev/full 2>"$work/err"; got_status=$?; expect "--help to /dev/full" 1 "$full"
"$solve" --version >/dev/full 2>"$work/err"; got_status=$?; expect "--version to /dev/full" 1 "$full"
for threads in 1 4; do
  echo "0 0 1 -3 2" | "$solve" --json --threads $threads >/dev/full 2>"$work/err"; got_status=$?
  expect "lines to /dev/full, $threads threads" 1 "$full"
  printf '0 0 0 0 5\n0 0 1 -3 2\n' | "$solve" --threads $threads >/dev/null 2>/dev/full; got_status=$?
  [ "$got_status" = 1 ] || fail "a line's warning to /dev/full, $threads threads: exit status $got_status, expected 1"
done
"$solve" 0 0 1 -3 2 2>"$work/err" >&-; got_status=$?
expect "closed standard output" 1 "velquor-solve: write error: Bad file descriptor"
# A warning that cannot be written is a failure too.
"$solve" 0 0 0 0 5 >/dev/null 2>/dev/full; got_status=$?
[ "$got_status" = 1 ] || fail "warning to /dev/full: exit status $got_status, expected 1"

# Reads that fail.
for threads in 1 4; do
  "$solve" --threads $threads </ >"$work/out" 2>"$work/err"; got_status=$?
  expect "a directory on stdin, $threads threads" 1 "velquor-solve: read error: Is a directory"
  "$solve" --threads $threads <&- >"$work/out" 2>"$work/err"; got_status=$?
  expect "closed standard input, $threads threads" 1 "velquor-solve: read error: Bad file descriptor"
  [ ! -s "$work/out" ] || fail "read errors printed an answer, $threads threads"
done

# The reader of a pipe goes away after one line. With SIGPIPE as it is the program is
# ended by it; with SIGPIPE ignored it stops at once, with status 1; never a message.
# The input never ends, so a program that went on would be stopped by the timeout (124).
for threads in 1 4; do
  first=$( (yes '0 0 1 -3 2' 2>/dev/null | timeout 60 "$solve" --threads $threads 2>"$work/err"
            echo "${PIPESTATUS[1]}" >"$work/status") | head -n 1)
  got_status=$(cat "$work/status")
  [ "$first" = "$(printf '2.000000\t1.000000\t\t')" ] || fail "closed pipe, $threads threads: first line [$first]"
  case $got_status in
    141|1) ;;
    *) fail "closed pipe, $threads threads: exit status $got_status, expected 141 (SIGPIPE) or 1" ;;
  esac
  [ ! -s "$work/err" ] || fail "closed pipe, $threads threads: stderr [$(cat "$work/err")]"
  first=$( (trap '' PIPE; yes '0 0 1 -3 2' 2>/dev/null | timeout 60 "$solve" --threads $threads 2>"$work/err"
            echo "${PIPESTATUS[1]}" >"$work/status") | head -n 1)
  got_status=$(cat "$work/status")
  [ "$first" = "$(printf '2.000000\t1.000000\t\t')" ] || fail "closed pipe, SIGPIPE ignored, $threads threads: first line [$first]"
  expect "closed pipe, SIGPIPE ignored, $threads threads" 1 ""
done

# A co-process: write one line, wait for its answer, then the next. Standard error
# goes into the same pipe, so the message for a line comes right after its answer.
ask() {
  local line=$1
  shift
  printf '%s\n' "$line" >&"${SOLVER[1]}"
  for expected in "$@"; do
    local answer
    if ! IFS= read -r -t 20 answer <&"${SOLVER[0]}"; then
      fail "co-process, $threads threads: no answer to [$line] within the timeout"
      return
    fi
    [ "$answer" = "$expected" ] || fail "co-process, $threads threads: [$line] answered [$answer], expected [$expected]"
  done
}
for threads in 1 4; do
  coproc SOLVER { exec "$solve" --threads $threads 2>&1; }
  ask "0 0 1 -3 2" "$(printf '2.000000\t1.000000\t\t')"
  ask "0 0 1 -3" "" "velquor-solve: line 2: expected 5 coefficients, found 4: '0 0 1 -3'"
  ask "0 0 0 2 -4" "$(printf '2.000000 + -0.000000i\t\t\t')"
  # Two lines at once: both are answered before the program waits for more.
  ask "$(printf '0 0 0 0 5\n1 0 0 0 -6')" "$(printf '\t\t\t')" \
    "velquor-solve: line 4: no solution: 再設定して下さい！！（解は存在しません）" \
    "$(printf '1.565085\t-1.565085\t1.565085i\t-1.565085i')"
  pid=$SOLVER_PID
  exec {to_solver}>&"${SOLVER[1]}"
  exec {SOLVER[1]}>&- {to_solver}>&-
  wait "$pid"; got_status=$?
  [ "$got_status" = 2 ] || fail "co-process, $threads threads: exit status $got_status, expected 2"
done

# One 200 MB line, then a good one: reported as too long and skipped, in bounded memory.
if [ "$sanitized" = sanitized ]; then
  limit=unlimited
else
  limit=100000 # KiB of address space: far less than the line
fi
# The address-space limit would count the 64 MiB that glibc's malloc sets aside for each
# thread's own arena; with one arena for all, it counts what the program uses.
for threads in 1 4; do
  { head -c 200000000 /dev/zero | tr '\0' 1; printf '\n0 0 1 -3 2\n'; } |
    (ulimit -v "$limit" && MALLOC_ARENA_MAX=1 exec "$solve" --threads $threads) >"$work/out" 2>"$work/err"
  got_status=$?
  expect "a 200 MB line, $threads threads" 2 "velquor-solve: line 1: line too long (more than 65536 bytes): '$(printf '1%.0s' {1..40})'..."
  [ "$(cat "$work/out")" = "$(printf '\n2.000000\t1.000000\t\t')" ] || fail "a 200 MB line, $threads threads: answers [$(cat "$work/out")]"
done
# Two million lines through a pipe, in the same bounded memory: a block at a time, never
# the whole input (its lines and answers together would take far more than the limit).
yes '0 0 0 1 1' 2>/dev/null | head -n 2000000 |
  (ulimit -v "$limit" && MALLOC_ARENA_MAX=1 exec "$solve" --threads 4) 2>"$work/err" | uniq -c >"$work/out"
got_status=${PIPESTATUS[2]}
expect "two million lines, 4 threads" 0 ""
[ "$(cat "$work/out")" = "$(printf '%7d -1.000000 + 0.000000i\t\t\t' 2000000)" ] ||
  fail "two million lines, 4 threads: answers [$(head -c 300 "$work/out")]"

# --json through jq: valid JSON Lines.
if command -v jq >/dev/null; then
  out=$(printf '0 0 1 -3 2\n0 0 0 0 0\nbad\n' | "$solve" --json 2>/dev/null |
        jq -c '[.line, .degree, .roots, .solutions, .error]')
  expected='[1,2,[[2,-0],[1,0]],null,null]
[2,0,[],"all",null]
[3,null,null,null,"expected 5 coefficients, found 1: '"'bad'"'"]'
  [ "$out" = "$expected" ] || fail "--json | jq: [$out], expected [$expected]"
else
  echo "jq not installed: --json | jq not tried" >&2
fi

# The examples of the README and of --help print exactly what they show, trailing tabs
# included: each "$ command" line is run, and the lines up to the next one are its output.
check_examples() {
  local name=$1 command="" expected="" line
  run_example() {
    [ -n "$command" ] || return 0
    local got
    got=$(PATH="$(dirname "$solve"):$PATH" bash -c "$command" 2>/dev/null; echo x)
    got=${got%x}
    [ "$got" = "$expected" ] || fail "$name example [$command]: printed [$got], expected [$expected]"
  }
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      run_example
      command=${line#'$ '}
      expected=""
    else
      expected+="$line"$'\n'
    fi
  done
  run_example
}
readme=$(dirname "$0")/../../README.md
check_examples README < <(sed -n '/^```console$/,/^```$/p' "$readme" | sed '1d;$d')
check_examples --help < <("$solve" --help | sed -n '/^Examples:$/,/^$/p' | sed '1d;$d;s/^  //')
[ "$(sed -n '/^```console$/,/^```$/p' "$readme" | grep -c '^\$ ')" -ge 5 ] || fail "README: its examples were not found"

[ "$failures" -eq 0 ] || exit 1
echo "all velquor-solve I/O checks passed"
