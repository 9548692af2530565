#!/usr/bin/env bash
# Builds and runs every test: a release build with GCC (without the debug panel) and an
# AddressSanitizer + UBSan build with clang (with it), then every fuzz target for a few
# seconds from its seeds. Tests that need a display run under Xvfb.
# JOBS=N sets how many compiles and tests run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# New build folders use Ninja (an existing one keeps its generator).
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

jobs=${JOBS:-$(nproc)}
scripts/check_layers.sh
scripts/check_format.sh
run_suite() {  # <build dir> <extra cmake args...>
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600)
}

# The release build compiles every source on its own, so that a missing include shows; it
# has no debug information (a third of every compile) and no debug panel.
run_suite build -DCMAKE_BUILD_TYPE=Release
# The sanitizer build has the debug panel, uses libc++ (the phone's C++ library), compiles
# the libraries in batches too, and keeps line tables so that its reports name the lines. The leak check's suppressions come from
# the executables themselves (libdbus, opened by SDL).
CC=clang-16 CXX=clang++-16 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DTAVORO_SANITIZE=ON -DTAVORO_DEBUG_PANEL=ON -DTAVORO_BENCH=OFF -DTAVORO_LIBCXX=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
# A short run of every fuzz target: each seed and a few thousand inputs more
# (scripts/fuzz.sh SECONDS runs them longer).
JOBS=$jobs scripts/fuzz.sh 4
