#!/usr/bin/env bash
# Drags a given point with real mouse events under Xvfb and grabs the window
# as it goes, to look at how the crossings follow:
#   line  a free point C (-0.01, 1), the line AC, the circle about A through
#         B and their crossing D; C is dragged 200 pixels to the right, across
#         the vertical through A;
#   turn  the line AB, the circle about B through A and their crossing C; B is
#         dragged in 200 movements a quarter and a half turn about A.
# Every 10 movements the marks of the points are found in the grab (the red
# rings) and the crossing's largest jump is printed beside the dragged point's
# own; the grabs at the start, the middle and the end are kept.
# Usage: tools/drag-screenshots.sh OUTDIR [DISPLAY]   (:99 by default)
# Needs a build, Xvfb, xdotool and ImageMagick (tools/install-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out=${1:?usage: drag-screenshots.sh OUTDIR [DISPLAY]}
display=${2:-:99}
program=${TESMAR:-$root/build/app/tesmar}
cli=${TESMAR_CLI:-$root/build/cli/tesmar-cli}
mkdir -p "$out"
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

printf 'Give(0,0)\nGive(1,0)\nGive(-0.01,1)\nLine(pA,pC)\nCirc(pA,pB)\nPoint(lAC,cAB)\n' |
  "$cli" build - -o "$scratch/line.tsm"
printf 'Give(0,0)\nGive(1,0)\nLine(pA,pB)\nCirc(pB,pA)\nPoint(lAB,cBA)\n' | "$cli" build - -o "$scratch/turn.tsm"

Xvfb "$display" -noreset -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -m 700 "$scratch/runtime"
export DISPLAY=$display

# The centres of the red point rings in a grab of the screen, one "x y" a
# line, left to right. The window opens where a first start puts it (two
# thirds of the screen, centred); above y = 190 lie its toolbars, whose
# Points button is a ring too.
rings() {
  import -window root -depth 8 "rgb:$scratch/grab.rgb"
  python3 - "$scratch/grab.rgb" <<'EOF'
import sys
width, height = 1280, 800
data = open(sys.argv[1], 'rb').read()
red = set()
for y in range(height):
    row = y * width * 3
    for x in range(width):
        i = row + 3 * x
        if data[i] > 200 and data[i + 1] < 60 and data[i + 2] < 60:
            red.add((x, y))
blobs = []
while red:
    stack = [red.pop()]
    members = []
    while stack:
        x, y = stack.pop()
        members.append((x, y))
        for n in ((x + dx, y + dy) for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2)):
            if n in red:
                red.remove(n)
                stack.append(n)
    if len(members) >= 6 and min(p[1] for p in members) > 190:
        blobs.append((sum(p[0] for p in members) / len(members), sum(p[1] for p in members) / len(members)))
for x, y in sorted(blobs):
    print(f"{x:.1f} {y:.1f}")
EOF
}

# Starts the program on $1, runs the drag `path` (a function printing one
# "x y" screen position a line, the press first) and reports.
drag() {
  local name=$1 file=$2 path=$3
  XDG_CONFIG_HOME="$scratch/config-$name" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
    LANGUAGE= LC_ALL= "$program" "$file" >/dev/null 2>&1 &
  local pid=$!
  pids+=($pid)
  local window
  window=$(timeout 20 xdotool search --sync --name ' - Tesmar$' | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 1
  rings > "$scratch/start.txt"
  import -window root "$out/$name-start.png"
  mapfile -t moves < <($path "$scratch/start.txt")
  local i=0
  for move in "${moves[@]}"; do
    # shellcheck disable=SC2086
    xdotool mousemove $move
    if [ $i -eq 0 ]; then
      xdotool mousedown 1
    fi
    i=$((i + 1))
    if [ $((i % 10)) -eq 1 ]; then
      sleep 0.05
      echo "after $((i - 1)) moves: $(rings | tr '\n' ' ')"
    fi
    [ $i -eq $((${#moves[@]} / 2)) ] && sleep 0.2 && import -window root "$out/$name-middle.png"
  done
  sleep 0.2
  echo "after $((i - 1)) moves: $(rings | tr '\n' ' ')"
  import -window root "$out/$name-end.png"
  xdotool mouseup 1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# The drag of "line": from C, the highest ring, one pixel at a time to the right.
line_path() {
  python3 - "$1" <<'EOF'
import sys
rings = [tuple(map(float, l.split())) for l in open(sys.argv[1])]
top = min(rings, key=lambda p: p[1])  # C, the highest
x, y = round(top[0]), round(top[1])
print(x, y)
for i in range(1, 201):
    print(x + i, y)
EOF
}

# The drag of "turn": B (the second ring from the left, on A's row) about A.
turn_path() {
  python3 - "$1" <<'EOF'
import math, sys
rings = sorted(tuple(map(float, l.split())) for l in open(sys.argv[1]))
a, b = rings[0], rings[1]
r = b[0] - a[0]
print(round(b[0]), round(b[1]))
for i in range(1, 201):
    t = math.radians(135.0 * i / 200)
    print(round(a[0] + r * math.cos(t)), round(a[1] - r * math.sin(t)))
EOF
}

drag line "$scratch/line.tsm" line_path
drag turn "$scratch/turn.tsm" turn_path
echo "Grabs in $out"
