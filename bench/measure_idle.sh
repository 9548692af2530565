#!/usr/bin/env bash
# Runs the real game under Xvfb, left alone, and reports the CPU it uses (% of one core),
# its peak resident and its anonymous memory and its threads, on the home screen and in a level.
#
#   bench/measure_idle.sh [-b BINARY] [-s SECONDS] [-w WARMUP_SECONDS] [SCENE...]
#
# SCENE "start" starts the game as a player would (no --scene); any other name is passed to
# --scene. Default: G1_Tavoro_Home G1_Tavoro_Game. Figures come from /proc/PID/stat (user + system
# time over the measured seconds, after the warm-up) and /proc/PID/status (VmHWM, RssAnon).
set -euo pipefail
source "$(dirname "$0")/idle_lib.sh"

binary=build/app/tavoro
seconds=10
warmup=3
while getopts "b:s:w:" opt; do
  case $opt in
    b) binary=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    *) sed -n '2,10p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(G1_Tavoro_Home G1_Tavoro_Game)
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }

start_display
print_header
for scene in "${scenes[@]}"; do
  args=(--data-dir "$WORK_DIR/data-$scene")
  [ "$scene" = start ] || args+=(--scene "$scene")
  measure "$scene" "$warmup" "$seconds" "$binary" "${args[@]}"
done
