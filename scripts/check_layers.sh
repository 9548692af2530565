#!/usr/bin/env bash
# Checks the include direction: the engine includes nothing of the game; each room of the
# engine and of the game includes only its own headers and those of rooms below it. A room's
# level is its place in the tables below (rooms of one level do not include each other).
# A room of the SDK (src/sdk/<room>) includes besides only the rooms that its library names
# in its DEPS in src/CMakeLists.txt, so the build's graph and the includes agree.
# Prints every include that goes up, sideways or undeclared and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A level=(
  # the engine, bottom up
  [engine/core]=0 [engine/services]=1 [engine/services/jni]=2 [engine/assets]=2
  [engine/ui]=3 [engine/audio]=3 [engine/motion]=4 [engine/backend/null]=5
  [engine/runtime]=6 [engine/testing]=7 [engine/backend/sdl]=7
  # the game, bottom up, over the engine without its backends and test harness
  [src/board]=10
  # the SDK's rooms: store and web stand on runtime, and so on up to start-up
  [src/sdk/runtime]=11 [src/sdk/store]=12 [src/sdk/web]=12 [src/sdk/assets]=13
  [src/sdk/ui]=14 [src/sdk/tools]=14 [src/sdk/platform]=15 [src/sdk/audio]=16
  [src/sdk/startup]=17 [src/sdk/adapter]=18 [src/sdk/debug]=18
  [src/state]=19 [src/ui]=20 [src/resources]=21 [src/features]=22 [src/play]=23 [src/screens]=24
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

# The folders of the SDK rooms that each SDK room's library declares, from the
# tavoro_module(<target> DIR <folder> DEPS <targets...>) calls of src/CMakeLists.txt.
declare -A folder_of declared
while read -r target folder deps; do
  folder_of[$target]=$folder
  declared[$folder]=$deps
done < <(sed 's/#.*//' src/CMakeLists.txt | tr '\n' ' ' | grep -o 'tavoro_module([^)]*)' |
  sed -E 's/tavoro_module\( *([A-Za-z0-9_]+) +DIR +([^ )]+)( +DEPS +([^)]*))? *\)/\1 \2 \4/' |
  sed -e 's|\${sdk}|src/sdk|' -e 's|\${CMAKE_CURRENT_SOURCE_DIR}|src|')
declares() {  # <sdk room> <sdk room> -> whether the first one's library names the second
  local target
  for target in ${declared[$1]-}; do
    [[ ${folder_of[$target]-} == "$2" ]] && return 0
  done
  return 1
}

bad=0
# The declared graph goes downwards too, so the libraries never need each other both ways.
for folder in "${!declared[@]}"; do
  for target in ${declared[$folder]}; do
    to=${folder_of[$target]-}
    if [[ -n $to && -n ${level[$folder]+x} && -n ${level[$to]+x} ]] &&
      ((level[$to] >= level[$folder])); then
      echo "src/CMakeLists.txt: $folder declares $to, which is not below it"
      bad=1
    fi
  done
done
while IFS= read -r file; do
  from=$(room_of "$file")
  if [[ -z $from ]]; then
    [[ $file == src/* ]] || continue
    echo "$file: in no room of the tables above"
    bad=1
    continue
  fi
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
    elif [[ $from == src/sdk/* && $to == src/sdk/* && $to != "$from" ]] && ! declares "$from" "$to"; then
      echo "$file:$line: includes $target (the library of $from does not declare $to)"
      bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | grep -n . || true)
done < <(git ls-files 'engine/*.h' 'engine/*.cpp' 'src/*.h' 'src/*.cpp')

if ((bad)); then
  echo "layers: includes against the direction, undeclared, or outside the rooms (see above)"
  exit 1
fi
echo "layers: every include goes downwards"
