#!/usr/bin/env bash
# Checks the include direction: the engine includes nothing of the game; each room of the
# engine and of the game includes only its own headers and those of rooms below it. A room's
# level is its place in the tables below (rooms of one level do not include each other).
# Prints every include that goes up or sideways and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A level=(
  # the engine, bottom up
  [engine/core]=0 [engine/services]=1 [engine/services/jni]=2 [engine/assets]=2
  [engine/ui]=3 [engine/audio]=3 [engine/motion]=4 [engine/backend/null]=5
  [engine/runtime]=6 [engine/testing]=7 [engine/backend/sdl]=7
  # the game, bottom up, over the engine without its backends and test harness
  [src/board]=10 [src/sdk]=11 [src/sdk/adapter]=12 [src/sdk/debug]=12 [src/state]=13
  [src/ui]=14 [src/resources]=15 [src/features]=16 [src/play]=17 [src/screens]=18
)
# What the game may not include at all: the platform backends and the test harness.
game_forbidden='^(engine/backend/|engine/testing/|engine/runtime/|app/)'

room_of() {  # <path> -> the longest room that holds it
  local dir=${1%/*}
  while [[ -n $dir && -z ${level[$dir]+x} ]]; do
    [[ $dir == */* ]] || { dir=; break; }
    dir=${dir%/*}
  done
  echo "$dir"
}

bad=0
while IFS= read -r file; do
  from=$(room_of "$file")
  [[ -n $from ]] || continue
  while IFS=: read -r line target; do
    to=$(room_of "$target")
    if [[ $from == src/* && $target =~ $game_forbidden ]]; then
      echo "$file:$line: includes $target (the game stays off the backends and the harness)"
      bad=1
    elif [[ $from == engine/* && $target =~ ^(src|app)/ ]]; then
      echo "$file:$line: includes $target (the engine knows nothing of the game)"
      bad=1
    elif [[ -n $to && $to != "$from" ]] && ((level[$to] >= level[$from])); then
      echo "$file:$line: includes $target ($from may include only rooms below it)"
      bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | grep -n . || true)
done < <(git ls-files 'engine/*.h' 'engine/*.cpp' 'src/*.h' 'src/*.cpp')

if ((bad)); then
  echo "layers: includes against the direction (see above)"
  exit 1
fi
echo "layers: every include goes downwards"
