#!/usr/bin/env bash
# Builds one fuzz target with clang and runs it; the target writes its own seed files (files as the game
# reads or writes them) into the corpus first. Exits non-zero when the fuzzer finds a crash, a leak or a
# time-out.
# usage: fuzz/run.sh TARGET [SECONDS] [BUILD_DIR]     (TARGET: the name of a fuzz/*.cpp, such as stage_load;
#        default 60 s, build-fuzz)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: fuzz/run.sh TARGET [SECONDS] [BUILD_DIR]}
seconds=${2:-60}
build=${3:-$src/build-fuzz}
[ -f "$src/fuzz/$target.cpp" ] || { echo "fuzz/run.sh: no fuzz target fuzz/$target.cpp" >&2; exit 2; }
case $target in
  save_*) max_len=131072 ;;  # a save file with every slot filled
  *) max_len=65536 ;;
esac
# Each target reads the folder for its seeds from <PREFIX>_FUZZ_SEEDS (VFS_FUZZ_SEEDS, SAVE_FUZZ_SEEDS,
# STAGE_FUZZ_SEEDS).
prefix=$(printf '%s' "${target%%_*}" | tr '[:lower:]' '[:upper:]')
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
  -DNUKU_FUZZ=ON -DNUKU_TESTS=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target"
corpus=$build/${target%%_*}_corpus
mkdir -p "$corpus"
env "${prefix}_FUZZ_SEEDS=$corpus" "$build/fuzz_$target" -runs=0 "$corpus" >/dev/null 2>&1 || true
"$build/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
