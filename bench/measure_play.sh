#!/usr/bin/env bash
# The game while it is played, under Xvfb with the software renderer, on the real start path
# (a new player goes straight into level 1): CPU (% of one core) and memory while it plays
# itself (--autoplay: a pair tapped every 0.4 s, the level's clock running), then the time
# from a tap to the first changed pixel near it, tapping one tile of level 1 again and
# again (it is selected and unselected), through the X server.
#
#   bench/measure_play.sh [-b BINARY] [-s SECONDS] [-w WARMUP_SECONDS] [-t TAPS]
#
# Needs Xvfb and python3-xlib (apt-get install xvfb python3-xlib).
set -euo pipefail
source "$(dirname "$0")/idle_lib.sh"

binary=build/app/tavoro
seconds=10
warmup=8  # the loading scene, then level 1 popping in
taps=60
while getopts "b:s:w:t:" opt; do
  case $opt in
    b) binary=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    t) taps=$OPTARG ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }
here=$(dirname "$0")

start_display
print_header
measure playing "$warmup" "$seconds" "$binary" --data-dir "$WORK_DIR/data-play" --autoplay

# A koala in the middle of level 1's board, in the 450 x 900 window.
"$binary" --data-dir "$WORK_DIR/data-tap" >"$WORK_DIR/tap.log" 2>&1 &
measured_pid=$!
sleep "$warmup"
/usr/bin/python3 "$here/tap_latency.py" Tavoro 197 458 "$taps"
stop_measured
