#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them; each target writes its own seed files (files as the game
# reads or writes them) into its corpus first. The build (BUILD_DIR) compiles every library with the
# fuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors and each source
# with its own includes (no precompiled header), and lists the sources it compiled for the targets in
# BUILD_DIR/fuzz_sources.txt (the clang syntax pass of ./test.sh skips them).
# Every input has a time limit, so an input that hangs is reported as a time-out, and the process a memory
# limit. Exits non-zero when a target finds a crash, a leak, a time-out or runs out of memory; the input is
# kept in BUILD_DIR/fuzz_artifacts/ (TARGET-crash-..., -timeout-, -oom-, -leak-). The inputs of earlier
# faults, fuzz/regressions/TARGET/, are run again every time.
# usage: fuzz/run.sh TARGET [SECONDS] [BUILD_DIR]
#   TARGET: the name of a fuzz/*.cpp, such as stage_load, or "all": every target, NUKU_JOBS (default: the
#     cores) at a time, each run's output in BUILD_DIR/fuzz_logs/TARGET.log and a line per target here;
#   SECONDS: run time per target, default 60; 0 only builds;
#   BUILD_DIR: default build-fuzz.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: fuzz/run.sh TARGET [SECONDS] [BUILD_DIR]}
seconds=${2:-60}
build=${3:-$src/build-fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)  # a target may change its current folder (the talk target's game folder)
jobs=${NUKU_JOBS:-$(nproc)}
# An input that takes longer than this (seconds) is a hang: far above what any input of any target needs
# under the sanitizers, low enough that a short run still reports it.
input_timeout=10
if [ "$target" = all ]; then
  targets=()
  for f in "$src"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
else
  [ -f "$src/fuzz/$target.cpp" ] || { echo "fuzz/run.sh: no fuzz target fuzz/$target.cpp" >&2; exit 2; }
  targets=("$target")
fi

# clang and its fuzzer runtime are needed here only (the game and the tests build with g++).
missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNUKU_FUZZ=ON -DNUKU_TESTS=OFF -DNUKU_WERROR=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
names=("${targets[@]/#/fuzz_}")
cmake --build "$build" -j "$jobs" --target "${names[@]}"
ninja -C "$build" -t inputs "${names[@]}" | grep -E '\.(c|cc|cpp)$' | sort -u >"$build/fuzz_sources.txt"
[ "$seconds" = 0 ] && exit 0

mkdir -p "$build/fuzz_artifacts" "$build/fuzz_logs"
# Runs one target; its status is the fuzzer's.
run_one() {
  local t=$1 max_len corpus prefix
  case $t in
    save_*) max_len=131072 ;;  # a save file with every slot filled
    *) max_len=65536 ;;
  esac
  # Each target reads the folder for its seeds from <PREFIX>_FUZZ_SEEDS (VFS_FUZZ_SEEDS, SAVE_FUZZ_SEEDS,
  # STAGE_FUZZ_SEEDS, TALK_FUZZ_SEEDS, ...); targets of one prefix share the corpus.
  prefix=$(printf '%s' "${t%%_*}" | tr '[:lower:]' '[:upper:]')
  corpus=$build/${t%%_*}_corpus
  mkdir -p "$corpus"
  env "${prefix}_FUZZ_SEEDS=$corpus" "$build/fuzz_$t" -runs=0 "$corpus" >/dev/null 2>&1 || true
  # The game's own reports on the standard output (script errors and the like) are left out
  # (-close_fd_mask=1); the fuzzer's reports go to the standard error.
  # The inputs of fuzz/regressions/TARGET/ (faults found before) are read with the corpus, every run.
  local regressions=()
  [ -d "$src/fuzz/regressions/$t" ] && regressions=("$src/fuzz/regressions/$t")
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout="$input_timeout" -max_len="$max_len" \
    -rss_limit_mb=2048 -close_fd_mask=1 -artifact_prefix="$build/fuzz_artifacts/$t-" -print_final_stats=1 \
    "$corpus" "${regressions[@]}"
}

if [ "$target" != all ]; then
  run_one "$target"
  exit
fi
for t in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  (
    status=0
    run_one "$t" >"$build/fuzz_logs/$t.log" 2>&1 || status=$?
    echo "$status" >"$build/fuzz_logs/$t.status"
  ) &
done
wait
failed=0
for t in "${targets[@]}"; do
  log=$build/fuzz_logs/$t.log
  status=$(cat "$build/fuzz_logs/$t.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" = 0 ]; then
    echo "fuzz: $t, $seconds s, ${runs:-0} inputs: nothing found"
  else
    failed=1
    echo "fuzz: $t FOUND A FAULT (status $status); its log, $log, ends:" >&2
    tail -n 60 "$log" >&2
  fi
done
exit $failed
