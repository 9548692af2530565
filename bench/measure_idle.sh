#!/usr/bin/env bash
# Runs the real game under Xvfb, left alone, and reports the CPU it uses (% of one core)
# and its peak resident memory, on the home screen and in a level.
#
#   bench/measure_idle.sh [-b BINARY] [-s SECONDS] [-w WARMUP_SECONDS] [SCENE...]
#
# SCENE "start" starts the game as a player would (no --scene); any other name is passed to
# --scene. Default: G1_Tavoro_Home G1_Tavoro_Game. Figures come from /proc/PID/stat (user + system
# time over the measured seconds, after the warm-up) and /proc/PID/status (VmHWM).
set -euo pipefail

binary=build/app/tavoro
seconds=10
warmup=3
while getopts "b:s:w:" opt; do
  case $opt in
    b) binary=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(G1_Tavoro_Home G1_Tavoro_Game)
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb writes the number it chose.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

ticks=$(getconf CLK_TCK)
# User plus system time of a process, in clock ticks (fields 14 and 15 of its stat line).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

printf '%-16s %8s %10s\n' scene "cpu %" "peak MB"
for scene in "${scenes[@]}"; do
  args=(--data-dir "$work/data-$scene")
  [ "$scene" = start ] || args+=(--scene "$scene")
  "$binary" "${args[@]}" >"$work/$scene.log" 2>&1 &
  app_pid=$!
  sleep "$warmup"
  kill -0 "$app_pid" 2>/dev/null || { echo "$scene: the game stopped; see its output:" >&2; cat "$work/$scene.log" >&2; exit 1; }
  start=$(cpu_ticks "$app_pid")
  t0=$(date +%s.%N)
  sleep "$seconds"
  end=$(cpu_ticks "$app_pid")
  t1=$(date +%s.%N)
  peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  awk -v s="$scene" -v d=$((end - start)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v kb="$peak_kb" \
    'BEGIN { printf "%-16s %8.1f %10.1f\n", s, 100 * d / hz / (t1 - t0), kb / 1024 }'
done
