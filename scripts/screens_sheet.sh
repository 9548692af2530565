#!/usr/bin/env bash
# Makes docs/screens.png: the pictures of every screen and dialog that `tavoro --tour` takes
# at the phone shape (450x900), in Chinese and in English, on one sheet (tools/screens_sheet).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-5}" --target tavoro screens_sheet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tour() {
  xvfb-run -a -s "-screen 0 1280x1024x24" build/app/tavoro --tour "$work/$1" \
    --data-dir "$work/data-$1" --lang "$1" --size 450x900 --seed 7 >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; return 1; }
}

# The pictures in the order the tour took them, as its log names them.
pictures() {
  sed -n 's/^I tour: \([A-Za-z0-9_]*\) at frame .*/\1/p' "$work/$1.log" | sed "s|.*|$work/$1/&.png|"
}

tour ChineseSimplified & zh=$!
tour English & en=$!
wait "$zh"
wait "$en"

mapfile -t zh_pictures < <(pictures ChineseSimplified)
mapfile -t en_pictures < <(pictures English)
build/tools/screens_sheet/screens_sheet docs/screens.png assets/fonts/DejaVuSans.ttf \
  --group "--lang ChineseSimplified, 450 x 900" "${zh_pictures[@]}" \
  --group "--lang English, 450 x 900" "${en_pictures[@]}"
