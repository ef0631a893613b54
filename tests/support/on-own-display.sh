#!/usr/bin/env bash
# Runs a command on a virtual display of its own, of the size given (e.g. 1366x768), so a
# test can see the game on a display smaller than the usual test display. The display is
# stopped when the command ends.
set -euo pipefail
size=$1
shift
dir=$(mktemp -d)
# Xvfb picks a free display number itself and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$dir/log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "the display did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
