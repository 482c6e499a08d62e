#!/usr/bin/env bash
# Runs a screen-reader check on an X display and a session bus of its own:
# Xvfb on a free display, dbus-run-session around the check. -noreset: by
# default Xvfb resets whenever its last client leaves, and a client that
# connects during the reset (the bus launcher leaves just as tesmar starts)
# is refused.
# Usage: run.sh CHECK.py ARGS...
set -euo pipefail
Xvfb -noreset -displayfd 4 -screen 0 1280x800x24 -nolisten tcp 4>"${TMPDIR:-/tmp}/tesmar-a11y-display.$$" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "${TMPDIR:-/tmp}/tesmar-a11y-display.$$"' EXIT
for _ in $(seq 100); do
  [ -s "${TMPDIR:-/tmp}/tesmar-a11y-display.$$" ] && break
  sleep 0.1
done
export DISPLAY=:$(head -1 "${TMPDIR:-/tmp}/tesmar-a11y-display.$$")
dbus-run-session -- /usr/bin/python3 "$@"
