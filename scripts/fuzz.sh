#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz) and runs each from its seeds (in
# tests/fuzz/corpus, and the game's own files of its kind) for the given seconds or a
# million inputs, whichever comes first; FUZZ_JOBS targets at once (default 4). New inputs are kept in build-fuzz/corpus, a
# finding as build-fuzz/findings/<target>-crash-..., each target's log in build-fuzz/logs.
# Dictionaries are in tests/fuzz/dict. JOBS=N sets how many compiles run at once (default:
# the number of cores).
# Ends with a line "fuzz: N passed, N failed" (a target with a finding failed) and exits
# non-zero when one did.
#   scripts/fuzz.sh [SECONDS [TARGET...]]     # default 600 s, every target (see below)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
jobs=${FUZZ_JOBS:-4}
# New build folders use Ninja (an existing one keeps its generator).
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
# Clang 16's debug information needs the symbolizer named for stacks with source lines.
ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}
export ASAN_SYMBOLIZER_PATH

# Sources compiled in batches, with line tables only (reports name the lines).
CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -DTAVORO_FUZZ=ON -DTAVORO_TESTS=OFF \
  -DTAVORO_BENCH=OFF -DTAVORO_SDL=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build build-fuzz -j "${JOBS:-$(nproc)}"
mkdir -p build-fuzz/findings build-fuzz/logs

# The dictionary of a target: its own, else JSON's for the targets that read JSON texts.
dict_of() {  # <name>
  case $1 in
    aes | base64) ;;
    *) if [[ -f tests/fuzz/dict/$1.dict ]]; then echo "tests/fuzz/dict/$1.dict"; else echo tests/fuzz/dict/json.dict; fi ;;
  esac
}

# The game's own files that seed a target besides its folder of tests/fuzz/corpus.
game_seeds_of() {  # <name>
  case $1 in
    templates) echo assets/G1_Tavoro/prefab assets/G1_Tavoro/scenes ;;
    level_rules) echo assets/G1_Tavoro/config ;;
    wav) echo assets/G1_Tavoro/audio ;;
    png) echo assets/G1_Tavoro/res ;;
    config) echo config ;;
  esac
}

# Runs one target; prints one line of figures.
fuzz_one() {  # <name>
  local name=$1 found=build-fuzz/corpus/$1 log=build-fuzz/logs/$1.log dict=() seeds=()
  mkdir -p "$found"
  [[ -n $(dict_of "$name") ]] && dict=(-dict="$(dict_of "$name")")
  read -ra seeds <<<"$(game_seeds_of "$name")"
  local status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -runs=1000000 -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="build-fuzz/findings/$name-" "$found" "tests/fuzz/corpus/$name" "${seeds[@]}" \
    >"$log" 2>&1 || status=$?
  local runs time
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  if ((status == 0)); then
    echo "fuzz $name: ${runs:-?} inputs in ${time:-?} s, no finding"
  else
    echo "fuzz $name: FINDING (exit $status), see $log"
    grep -m3 -E "ERROR|runtime error|SUMMARY" "$log" || true
  fi
  return "$status"
}

# Without names, every target.
targets=("$@")
if ((${#targets[@]} == 0)); then
  for target in build-fuzz/tests/fuzz/*_fuzz; do targets+=("$(basename "$target" _fuzz)"); done
fi
failed=0
running=0
for name in "${targets[@]}"; do
  fuzz_one "$name" &
  if ((++running >= jobs)); then
    wait -n || ((++failed))
    ((running--))
  fi
done
while ((running > 0)); do
  wait -n || ((++failed))
  ((running--))
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
((failed == 0))
