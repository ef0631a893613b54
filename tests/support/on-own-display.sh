#!/usr/bin/env bash
# Runs a command on a virtual display of its own, of the size given (e.g. 1366x768), so a
# test can see the game on a display smaller than the usual test display; with
# --window-manager, a window manager (openbox) runs on it too. The display is stopped
# when the command ends.
# Usage: on-own-display.sh [--window-manager] SIZE COMMAND...
set -euo pipefail
manager=false
if [ "${1:-}" = --window-manager ]; then
  manager=true
  shift
fi
size=$1
shift
dir=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; rm -rf "$dir"' EXIT
# Xvfb picks a free display number itself and writes it once it accepts connections.
# -noreset: without it the server resets when its last client leaves (a game that has
# quit), and a test that connects just then finds no display.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
pids+=($!)
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$dir/log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "the display did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$dir/display")"
if $manager; then
  openbox --sm-disable >"$dir/manager.log" 2>&1 &
  pids=($! "${pids[@]}")
  # The manager owns the screen once it has put its check window on the root.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
fi
"$@"
