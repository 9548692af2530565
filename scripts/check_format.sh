#!/usr/bin/env bash
# Checks that every C++ source of ours is formatted as .clang-format says; names each file
# that is not and exits non-zero. `scripts/check_format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' | grep -v '^android/deps/')
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  printf '%s\n' "${unformatted[@]}"
  echo "format: ${#unformatted[@]} files differ from .clang-format (scripts/check_format.sh --fix)"
  exit 1
fi
echo "format: all ${#files[@]} files as .clang-format says"
