#!/usr/bin/env bash
# Builds and runs every test: a normal build with GCC and an AddressSanitizer + UBSan build
# with clang, then every fuzz target for a few seconds from its seeds.
# Tests that need a display run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
run_suite() {  # <build dir> <extra cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600)
}

run_suite build
# The leak check's suppressions come from the executables themselves (libdbus, opened by SDL).
CC=clang-16 CXX=clang++-16 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DTAVORO_SANITIZE=ON -DTAVORO_BENCH=OFF
# A short run of every fuzz target: each seed and a few thousand inputs more
# (scripts/fuzz.sh SECONDS runs them longer).
scripts/fuzz.sh 4
