#!/usr/bin/env bash
# Runs inside an X server (scripts/windows.sh starts it with xvfb-run): starts velquor.exe
# under Wine, waits for the title screen, presses Escape, waits for the main window; there
# opens Input with Return, types X² − 3X + 2 into the ten fields, closes the dialog with
# Return, presses Alt+S (Solve) and Ctrl+C, and expects the clipboard (Wine's is the X
# server's) to hold the solution line EXPECTED; then presses Escape and expects the
# program to end with status 0. Every wait polls for its condition up to a deadline. Where
# xwd is there, each window is dumped to PREFIX-*.xwd.
#
#   drive_under_wine.sh PATH/velquor.exe PREFIX EXPECTED
set -euo pipefail
program=$1
shots=${2:-}
expected=${3:-}
deadline_seconds=90

# Wine names a program's X windows after its .exe.
window_class='velquor\.exe'
source "$(dirname "$0")/../../tests/support/window_waits.sh"

shoot() {
  [ -n "$shots" ] && command -v xwd >/dev/null || return 0
  sleep 1
  xwd -silent -id "$1" > "$shots-$2.xwd" 2>/dev/null || true
}

focus() {
  timeout 30 xdotool windowactivate --sync "$1" 2>/dev/null || timeout 30 xdotool windowfocus --sync "$1" ||
    fail "cannot focus window $1"
}

press_escape() {
  focus "$1"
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

# Input has the focus: Return opens the dialog, whose first field has the focus. Each
# field's text is replaced (Ctrl+A) and Tab goes on: A, then its imaginary part, to E.
focus "$main"
xdotool key --clearmodifiers Return
input=$(wait_for_window '^■Input - Velquor$') || fail "no Input dialog after Return in the main window"
focus "$input"
for text in 0 0 0 0 1 0 -3 0 2 0; do
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 50 -- "$text"
  xdotool key --clearmodifiers Tab
done
shoot "$input" input
xdotool key --clearmodifiers Return
end=$((SECONDS + deadline_seconds))
while [ -n "$(find_window '^■Input - Velquor$')" ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
[ -z "$(find_window '^■Input - Velquor$')" ] || fail "the Input dialog is still open after Return"
focus "$main"
xdotool key --clearmodifiers alt+s
sleep 1
xdotool key --clearmodifiers ctrl+c
clip=
end=$((SECONDS + deadline_seconds))
while [ $SECONDS -lt $end ]; do
  clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
  [ "$clip" = "$expected" ] && break
  sleep 0.5
done
shoot "$main" solved
[ "$clip" = "$expected" ] || fail "the clipboard holds '$clip', not the solution line '$expected'"
echo "Input, Solve and Ctrl+C put the solution line on the clipboard"
press_escape "$main"

end=$((SECONDS + deadline_seconds))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "still running after Escape in the main window"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "exit status $status"
echo "title screen, main window, Input, Solve, the clipboard and Escape work; exit status 0"
