#!/usr/bin/env bash
# Makes the README's picture from the program itself: starts the built tesmar
# under Xvfb at 1280x800 with fresh settings (so it opens as on a first start)
# on the vesica piscis with the lines AB and CD, and grabs its window.
# Usage: tools/screenshot.sh [OUT.png] [DISPLAY]   (docs/screenshot.png, :99)
# Needs a build (tools/run.sh or tools/test.sh) and Xvfb, xdotool and
# ImageMagick (tools/install-deps.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out=${1:-$root/docs/screenshot.png}
display=${2:-:99}
program=${TESMAR:-$root/build/app/tesmar}
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# The construction file: the step count, then each step as three
# little-endian ints (first parent, second parent, kind: 1 point, 2 line,
# 3 circle; a given point is 0 0 1).
int32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x00\\x00"; }
{
  int32 8
  for step in "0 0 1" "0 0 1" "1 2 2" "1 2 3" "2 1 3" "4 5 1" "5 4 1" "6 7 2"; do
    for v in $step; do int32 "$v"; done
  done
} > "$scratch/vesica.tsm"

Xvfb "$display" -noreset -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -m 700 "$scratch/runtime"
DISPLAY=$display QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LANGUAGE= LC_ALL= XDG_CONFIG_HOME="$scratch/config" \
  XDG_RUNTIME_DIR="$scratch/runtime" "$program" "$scratch/vesica.tsm" >/dev/null 2>&1 &
pids+=($!)
window=$(DISPLAY=$display timeout 20 xdotool search --sync --name ' - Tesmar$' | head -1)
# Over the circle about A, so that the status bar says what lies there.
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
DISPLAY=$display xdotool mousemove --window "$window" $((WIDTH / 2 - 100)) $((HEIGHT / 2 - 60))
sleep 1
DISPLAY=$display import -window "$window" "$out"
echo "Wrote $out"
