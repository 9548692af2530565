#!/usr/bin/env bash
# Makes docs/screens.png: the pictures of every screen and dialog that `tavoro --tour` takes
# in Chinese and in English, each on a phone (450x900), a tall phone (450x975) and a tablet
# (900x1200), on one sheet (tools/screens_sheet).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-5}" --target tavoro screens_sheet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

languages=(ChineseSimplified English)
shapes=(450x900 450x975 900x1200)

tour() {  # <language> <size>
  local run="$1-$2"
  xvfb-run -a -s "-screen 0 1280x1280x24" build/app/tavoro --tour "$work/$run" \
    --data-dir "$work/data-$run" --lang "$1" --size "$2" --seed 7 >"$work/$run.log" 2>&1 ||
    { cat "$work/$run.log"; return 1; }
}

# The pictures in the order the tour took them, as its log names them.
pictures() {
  sed -n 's/^I tour: \([A-Za-z0-9_]*\) at frame .*/\1/p' "$work/$1.log" | sed "s|.*|$work/$1/&.png|"
}

pids=()
for language in "${languages[@]}"; do
  for shape in "${shapes[@]}"; do
    tour "$language" "$shape" &
    pids+=($!)
  done
done
for pid in "${pids[@]}"; do wait "$pid"; done

groups=()
for language in "${languages[@]}"; do
  for shape in "${shapes[@]}"; do
    mapfile -t files < <(pictures "$language-$shape")
    groups+=(--group "--lang $language, ${shape/x/ x }" "${files[@]}")
  done
done
build/tools/screens_sheet/screens_sheet docs/screens.png assets/fonts/DejaVuSans.ttf "${groups[@]}"
