#!/usr/bin/env bash
# The game beside KShisen (Debian's Shisen-Sho, which draws only on change), both left alone
# under one Xvfb, in alternating runs: the game's home screen, KShisen, the game's level 1,
# KShisen, and so on. Prints CPU (% of one core), peak resident and anonymous memory (MB) and
# threads of each run, then the range of each.
#
#   bench/compare_kshisen.sh [-b BINARY] [-r ROUNDS] [-s SECONDS] [-w WARMUP_SECONDS]
#
# Needs kshisen and dbus-x11 (apt-get install kshisen dbus-x11); KShisen wants a D-Bus session
# bus, so the script runs itself inside one. KShisen gets a home folder of its own.
set -euo pipefail

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$0" "$@"; fi
source "$(dirname "$0")/idle_lib.sh"

binary=build/app/tavoro
rounds=3
seconds=10
warmup=3
while getopts "b:r:s:w:" opt; do
  case $opt in
    b) binary=$OPTARG ;;
    r) rounds=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    *) sed -n '2,11p' "$0"; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "no program at $binary" >&2; exit 1; }
kshisen=$(command -v kshisen || echo /usr/games/kshisen)
[ -x "$kshisen" ] || { echo "no kshisen (apt-get install kshisen dbus-x11)" >&2; exit 1; }

start_display
mkdir -p "$WORK_DIR/kshisen-home"
results="$WORK_DIR/results"
{
  print_header
  for round in $(seq "$rounds"); do
    for scene in G1_Tavoro_Home G1_Tavoro_Game; do
      measure "tavoro-${scene#G1_Tavoro_}-$round" "$warmup" "$seconds" \
        "$binary" --data-dir "$WORK_DIR/data-$scene-$round" --scene "$scene"
      measure "kshisen-$round-${scene#G1_Tavoro_}" "$warmup" "$seconds" \
        env HOME="$WORK_DIR/kshisen-home" "$kshisen"
    done
  done
} | tee "$results"

echo
echo "ranges (min-max):"
awk 'NR > 1 {
  split($1, part, "-"); key = part[1] "-" (part[1] == "tavoro" ? part[2] : "any")
  for (i = 2; i <= 5; ++i) {
    if (!(key SUBSEP i in lo) || $i < lo[key, i]) lo[key, i] = $i
    if (!(key SUBSEP i in hi) || $i > hi[key, i]) hi[key, i] = $i
  }
  keys[key] = 1
} END {
  for (k in keys)
    printf "%-22s %s-%s cpu %%, %s-%s peak MB, %s-%s anon MB, %s-%s threads\n", k, lo[k, 2], hi[k, 2],
           lo[k, 3], hi[k, 3], lo[k, 4], hi[k, 4], lo[k, 5], hi[k, 5]
}' "$results" | sort
