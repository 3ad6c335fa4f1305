#!/usr/bin/env bash
# Runs inside an X server: starts the real program on the xcb platform, waits for the
# title screen, presses Escape, waits for the main window, presses Escape, and expects
# the program to end with status 0. Every wait polls for its condition up to a deadline.
set -euo pipefail
program=$1
deadline_seconds=60

window_class='^velquor$'
source "$(dirname "$0")/../support/window_waits.sh"

press_escape() {
    timeout 30 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
    xdotool key --clearmodifiers Escape
}

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The title screen has no caption: it is the program's first window.
title_pattern=--class
main_pattern='^Velquor for Win32 ver2\.0$'

title=$(wait_for_window "$title_pattern") || fail "no title screen"
[ -z "$(find_window "$main_pattern")" ] || fail "main window shown before the title screen closed"
eval "$(xdotool getwindowgeometry --shell "$title")"
[ "$WIDTH" -ge 500 ] && [ "$HEIGHT" -ge 280 ] || fail "title screen is ${WIDTH}x${HEIGHT}, smaller than its picture"
echo "title screen: window $title, ${WIDTH}x${HEIGHT}"
press_escape "$title"
wait_for_hidden "$title" || fail "title screen still open after Escape"

main=$(wait_for_window "$main_pattern") || fail "no main window after the title screen"
echo "main window: window $main"
press_escape "$main"

end=$((SECONDS + deadline_seconds))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "program still running after Escape in the main window"
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "program ended with status $status"
echo "program ended with status 0"
