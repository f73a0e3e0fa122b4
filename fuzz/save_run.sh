#!/usr/bin/env bash
# Builds the save-reader fuzz target with clang and runs it, seeded with files as the game writes them.
# usage: fuzz/save_run.sh [SECONDS] [BUILD_DIR]     (default 60 s, build-fuzz)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-$src/build-fuzz}
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNUKU_FUZZ=ON -DNUKU_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_save_readers
corpus=$build/save_corpus
mkdir -p "$corpus"
SAVE_FUZZ_SEEDS=$corpus "$build/fuzz_save_readers" -runs=0 "$corpus" >/dev/null 2>&1 || true
"$build/fuzz_save_readers" -max_total_time="$seconds" -max_len=131072 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
