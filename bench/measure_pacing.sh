#!/usr/bin/env bash
# Runs the real game under Xvfb and prints how evenly its frames came: frames a second,
# frames presented, late frames (a step over 25 ms), the longest step, and the longest step
# of a frame where motion starts after a still spell. Two runs: the game playing itself
# (--autoplay: a pair tapped every 0.4 s, the level's clock running), and the home screen
# left alone (its Play button pulses, rests a second, pulses again).
#
#   bench/measure_pacing.sh [-b BINARY] [-s SECONDS]
set -euo pipefail
source "$(dirname "$0")/idle_lib.sh"

binary=build/app/tavoro
seconds=30
while getopts "b:s:" opt; do
  case $opt in
    b) binary=$OPTARG ;;
    s) seconds=$OPTARG ;;
    *) sed -n '2,7p' "$0"; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }

start_display
run() {  # LABEL ARGS...
  local label=$1
  shift
  "$binary" "$@" --data-dir "$WORK_DIR/data-$label" --frames $((seconds * 60)) \
    >"$WORK_DIR/$label.log" 2>&1 || { cat "$WORK_DIR/$label.log" >&2; exit 1; }
  printf '%-9s ' "$label"
  grep -o 'pacing: .*' "$WORK_DIR/$label.log" || { echo "no pacing line in the log" >&2; exit 1; }
}
run autoplay --autoplay
run home --scene G1_Tavoro_Home
