#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (seconds per target, default
# 300), from its seeds in tests/fuzz/corpus; what a run finds is kept in build-fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVORO_FUZZ=ON \
  -DTAVORO_TESTS=OFF -DTAVORO_BENCH=OFF -DTAVORO_SDL=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for target in build-fuzz/tests/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  found=build-fuzz/corpus/$name
  mkdir -p "$found"
  echo "fuzzing $name for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix=build-fuzz/ "$found" "tests/fuzz/corpus/$name" 2>&1 | tail -3
done
