#!/usr/bin/env bash
# The game beside KShisen (Debian's Shisen-Sho, which draws only on change) under one Xvfb, in
# alternating runs, each program started as a player starts it. The game starts through its
# loading scene for a player who has won level 1 (made once with --headless --autoplay):
#   home    the home screen, left alone
#   level   level 2 (Play tapped through the X server), left alone with its clock running
#   play    level 2 played: a tap on a random tile every 0.4 s through the X server
#   tap     the time from a tap on a tile to the first changed pixel near it (bench/tap_latency.py)
# and KShisen the same: idle, played by the same stream of taps on its board, and tapped.
# Prints CPU (% of one core), peak resident and anonymous memory (MB) and threads of each run,
# the tap latencies (median and 90th percentile, ms), then the range of each over the rounds.
#
#   bench/compare_kshisen.sh [-b BINARY] [-r ROUNDS] [-s SECONDS] [-w WARMUP_SECONDS] [-t TAPS]
#
# Needs Xvfb, kshisen, dbus-x11 and python3-xlib (apt-get install xvfb kshisen dbus-x11
# python3-xlib); none of them is needed by the game or its tests. KShisen wants a D-Bus session
# bus, so the script runs itself inside one, and gets a home folder of its own.
set -euo pipefail

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$0" "$@"; fi
source "$(dirname "$0")/idle_lib.sh"
here=$(dirname "$0")
python=/usr/bin/python3  # Debian's, which has python3-xlib

binary=build/app/tavoro
rounds=3
seconds=10
warmup=8  # the loading scene and the home screen's entrance; KShisen's first window
taps=40
while getopts "b:r:s:w:t:" opt; do
  case $opt in
    b) binary=$OPTARG ;;
    r) rounds=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    t) taps=$OPTARG ;;
    *) sed -n '2,17p' "$0"; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }
kshisen=$(command -v kshisen || echo /usr/games/kshisen)
[ -x "$kshisen" ] || { echo "no kshisen (apt-get install kshisen dbus-x11)" >&2; exit 1; }
"$python" -c "import Xlib" 2>/dev/null || { echo "no python3-xlib" >&2; exit 1; }

# Where things are, in window pixels: the game's 450 x 900 window (its 8 x 12 board, the home
# screen's Play button, a tile in the middle) and KShisen's first window (its 18 x 8 board).
tavoro_board=(12 104 426 642 8 12)
tavoro_play=(225 565)
tavoro_tile=(197 458)
kshisen_board=(49 134 760 446 18 8)
kshisen_tile=(365 356)

start_display
mkdir -p "$WORK_DIR/kshisen-home"
"$binary" --data-dir "$WORK_DIR/player" --headless --unpaced --autoplay --autoplay-levels 1 \
  >"$WORK_DIR/player.log" 2>&1 || { cat "$WORK_DIR/player.log" >&2; exit 1; }

taps_on() { "$python" "$here/tap_stream.py" "$@"; }
tap_play() {
  taps_on Tavoro "${tavoro_play[@]}" 1 1 1 1 0
  sleep 3  # the level's entrance
}
play_tavoro() { taps_on Tavoro "${tavoro_board[@]}" "$1"; }
play_kshisen() { taps_on Shisen-Sho "${kshisen_board[@]}" "$1"; }

# tavoro LABEL: the game for a copy of the player who has won level 1.
tavoro() {
  rm -rf "$WORK_DIR/data-$1"
  cp -r "$WORK_DIR/player" "$WORK_DIR/data-$1"
  measure "$1" "$warmup" "$seconds" "$binary" --data-dir "$WORK_DIR/data-$1"
}
kshisen() { measure "$1" "$warmup" "$seconds" env HOME="$WORK_DIR/kshisen-home" "$kshisen"; }

# latency LABEL WINDOW X Y COMMAND...: starts the command, taps the tile and prints one line.
latency() {
  local label=$1 window=$2 x=$3 y=$4
  shift 4
  "$@" >"$WORK_DIR/$label.log" 2>&1 &
  measured_pid=$!
  sleep "$warmup"
  if [ -n "${MEASURE_SETUP:-}" ]; then $MEASURE_SETUP; fi
  "$python" "$here/tap_latency.py" "$window" "$x" "$y" "$taps" |
    sed -E 's/.*median ([0-9.]+) ms, p90 ([0-9.]+) ms \(([0-9]+) taps, ([0-9]+) drew.*/\1 \2 \3 \4/' |
    awk -v s="$label" '{ printf "%-22s %9s %9s %6s %7s\n", s, $1, $2, $3, $4 }'
  stop_measured
}

results="$WORK_DIR/results"
latencies="$WORK_DIR/latencies"
{
  print_header
  for round in $(seq "$rounds"); do
    tavoro "tavoro-home-$round"
    kshisen "kshisen-idle-$round"
    MEASURE_SETUP=tap_play tavoro "tavoro-level-$round"
    MEASURE_DURING=play_kshisen kshisen "kshisen-play-$round"
    MEASURE_SETUP=tap_play MEASURE_DURING=play_tavoro tavoro "tavoro-play-$round"
  done
} | tee "$results"
echo
{
  printf '%-22s %9s %9s %6s %7s\n' "tap to pixel" "median ms" "p90 ms" taps missed
  for round in $(seq "$rounds"); do
    latency "kshisen-tap-$round" Shisen-Sho "${kshisen_tile[@]}" \
      env HOME="$WORK_DIR/kshisen-home" "$kshisen"
    rm -rf "$WORK_DIR/data-tap"
    cp -r "$WORK_DIR/player" "$WORK_DIR/data-tap"
    MEASURE_SETUP=tap_play latency "tavoro-tap-$round" Tavoro "${tavoro_tile[@]}" \
      "$binary" --data-dir "$WORK_DIR/data-tap"
  done
} | tee "$latencies"

echo
echo "ranges (min-max):"
awk 'FNR > 1 {
  key = $1; sub(/-[0-9]+$/, "", key)
  n = FILENAME ~ /latencies$/ ? 3 : 5
  for (i = 2; i <= n; ++i) {
    if (!(key SUBSEP i in lo) || $i < lo[key, i]) lo[key, i] = $i
    if (!(key SUBSEP i in hi) || $i > hi[key, i]) hi[key, i] = $i
  }
  kind[key] = n
} END {
  for (k in kind)
    if (kind[k] == 3)
      printf "%-16s tap to pixel median %s-%s ms, p90 %s-%s ms\n", k, lo[k, 2], hi[k, 2],
             lo[k, 3], hi[k, 3]
    else
      printf "%-16s %s-%s cpu %%, %s-%s peak MB, %s-%s anon MB, %s-%s threads\n", k, lo[k, 2],
             hi[k, 2], lo[k, 3], hi[k, 3], lo[k, 4], hi[k, 4], lo[k, 5], hi[k, 5]
}' "$results" "$latencies" | sort
