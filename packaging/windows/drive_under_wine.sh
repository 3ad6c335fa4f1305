#!/usr/bin/env bash
# Runs inside an X server (scripts/windows.sh starts it with xvfb-run): starts velquor.exe
# under Wine, waits for the title screen, presses Escape, waits for the main window,
# presses Escape, and expects the program to end with status 0. Every wait polls for its
# condition up to a deadline. Where xwd is there, each window is dumped to PREFIX-*.xwd.
#
#   drive_under_wine.sh PATH/velquor.exe PREFIX
set -euo pipefail
program=$1
shots=${2:-}
deadline_seconds=90

fail() { echo "FAIL: $*" >&2; exit 1; }

# Wine names a program's X windows after its .exe.
find_window() {
  if [ "$1" = --class ]; then
    xdotool search --onlyvisible --class 'velquor\.exe' 2>/dev/null | head -n 1
  else
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
  fi
}

wait_for_window() {
  local end=$((SECONDS + deadline_seconds)) id
  while [ $SECONDS -lt $end ]; do
    id=$(find_window "$1") && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

shoot() {
  [ -n "$shots" ] && command -v xwd >/dev/null || return 0
  sleep 1
  xwd -silent -id "$1" > "$shots-$2.xwd" 2>/dev/null || true
}

press_escape() {
  timeout 30 xdotool windowactivate --sync "$1" 2>/dev/null || timeout 30 xdotool windowfocus --sync "$1" ||
    fail "cannot focus window $1"
  xdotool key --clearmodifiers Escape
}

start=$SECONDS
wine "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

title=$(wait_for_window --class) || fail "no window within ${deadline_seconds} s"
eval "$(xdotool getwindowgeometry --shell "$title")"
echo "title screen: window $title, ${WIDTH}x${HEIGHT}, after $((SECONDS - start)) s"
shoot "$title" title
press_escape "$title"

main=$(wait_for_window '^Velquor for Win32 ver2\.0$') || fail "no main window after Escape on the title screen"
eval "$(xdotool getwindowgeometry --shell "$main")"
echo "main window: window $main, ${WIDTH}x${HEIGHT}"
shoot "$main" main
press_escape "$main"

end=$((SECONDS + deadline_seconds))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "still running after Escape in the main window"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "exit status $status"
echo "title screen, main window and Escape twice work; exit status 0"
