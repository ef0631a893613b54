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

alive() { [ -e "/proc/$1" ] && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null; }

# Asks a process this script started to end, and kills it if it has not within ten
# seconds: a display server or a window manager can hang on its way out, and a test whose
# command has finished must not hang with it (nor hold the test runner's output open).
stop() {
  local p=$1
  kill "$p" 2>/dev/null || return 0
  for _ in $(seq 100); do
    alive "$p" || break
    sleep 0.1
  done
  if alive "$p"; then
    echo "on-own-display: $(cat "/proc/$p/comm" 2>/dev/null) did not end within 10 s of being asked; killed" >&2
    kill -KILL "$p" 2>/dev/null || true
  fi
  wait "$p" 2>/dev/null || true
}
trap 'for p in "${pids[@]}"; do stop "$p"; done; rm -rf "$dir"' EXIT

# Xvfb picks a free display number itself and writes it once it accepts connections.
# -noreset: without it the server resets when its last client leaves (a game that has
# quit), and a test that connects just then finds no display.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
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
  # The manager owns the screen once it has put its check window on the root. A test
  # meant to run under a manager is not run without one: on a loaded machine the manager
  # can take seconds to start, and a run that went on without it would prove nothing.
  managed=false
  for _ in $(seq 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      managed=true
      break
    fi
    sleep 0.05
  done
  $managed || { echo "the window manager did not start within 30 s" >&2; cat "$dir/manager.log" >&2; exit 1; }
fi
"$@"
