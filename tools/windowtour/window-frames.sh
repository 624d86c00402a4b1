#!/usr/bin/env bash
# Plays the tour of every screen (tools/windowtour/make_tour.py) in a real window with SDL's
# software renderer, on save files that open every world, and prints,
# per screen, its frames, their mean and longest cost, and how many took over 33 ms.
#   tools/windowtour/window-frames.sh [BUILD_DIR] [long]
# Without a display it starts a virtual one (Xvfb). "long" adds strokes of 20,000 segments
# and an undo. The frame times are left in BUILD_DIR/window-frames.tsv.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$source_dir/build}" && pwd)"
shift || true
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY="$display"
fi
python3 "$here/make_tour.py" "$source_dir/data/solutions" "$@" >"$work/tour.input"
# Worlds 1 to 3 passed with every star: every world and line colour is open.
mkdir -p "$work/data"
passed=$(python3 -c 'import json; print(json.dumps([{"P": 20000, "PN": 1, "S": 3}] * 25))')
for w in 1 2 3; do echo "$passed" >"$work/data/M$w.json"; done
frames=$(awk '/^wait/ {n += $2} END {print n}' "$work/tour.input")
out="$build/window-frames.tsv"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$build/src/game/inkhole" --input "$work/tour.input" \
  --frames "$frames" --data-dir "$work/data" --frame-times "$out" >"$work/game.log" 2>&1 ||
  { cat "$work/game.log"; exit 1; }
awk -F'\t' 'NR > 1 {
    t = $3 + $4; n[$2]++; sum[$2] += t; over[$2] += (t > 33)
    if (t > most[$2]) { most[$2] = t; at[$2] = $1 }
  }
  END {
    printf "%-20s %6s %8s %8s %6s %8s\n", "screen", "frames", "mean ms", "max ms", "frame", "> 33 ms"
    for (s in n) printf "%-20s %6d %8.1f %8.1f %6d %8d\n", s, n[s], sum[s] / n[s], most[s], at[s], over[s]
  }' "$out"
