# Waiting for the program's windows in an X server, for the scripts that drive it with
# real key events (tests/gui/drive_program.sh on Linux, packaging/windows/drive_under_wine.sh
# under Wine). Sourced; the script sets window_class (the X class of the program's
# windows, a pattern) and deadline_seconds first.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints the id of a visible window of the program whose name matches the pattern
# ("--class" alone: any window of the program).
find_window() {
  if [ "$1" = --class ]; then
    xdotool search --onlyvisible --class "$window_class" 2>/dev/null | head -n 1
  else
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
  fi
}

# Waits up to the deadline for such a window and prints its id.
wait_for_window() {
  local end=$((SECONDS + deadline_seconds)) id
  while [ $SECONDS -lt $end ]; do
    id=$(find_window "$1") && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until the window with the given id is no longer visible.
wait_for_hidden() {
  local end=$((SECONDS + deadline_seconds)) visible
  while [ $SECONDS -lt $end ]; do
    visible=$(xdotool search --onlyvisible --class "$window_class" 2>/dev/null || true)
    grep -qx "$1" <<<"$visible" || return 0
    sleep 0.1
  done
  return 1
}
