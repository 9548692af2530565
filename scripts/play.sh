#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to tavoro (see tavoro --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# New build folders use Ninja (an existing one keeps its generator).
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
# Configured once: a configured tree runs CMake again by itself when a CMakeLists.txt changes,
# and configuring on every start would cost seconds (and undo another build type).
# JOBS=N sets how many compiles run at once (default: the number of cores).
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target tavoro
exec build/app/tavoro --assets assets "$@"
