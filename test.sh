#!/usr/bin/env bash
# CI and the local check: layers and format, then installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), builds the game as ./run.sh does (build-release/,
# Release, warnings are errors), builds every fuzz target with clang (build-fuzz/, warnings are errors),
# runs the clang syntax pass over every source the fuzz build did not compile, and
# runs every test side by side but the wall-clock soak (each unit binary also once whole, shuffled).
# Run whole (no arguments), it then runs each fuzz target for a short time (FUZZ_SECONDS, default 15; with
# FUZZ=1 in the environment 60 s), two at a time, and fails when one finds a crash, a leak, a hang or runs
# out of memory. With arguments (ctest's, choosing tests) the fuzz targets are built but not run, unless
# FUZZ=1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${NUKU_JOBS:-$(nproc)}
# Each phase ends with a line saying how long it took (the CI log shows where its time goes).
phase_start=$SECONDS
phase() {
  echo "== $1: $((SECONDS - phase_start)) s (total $((SECONDS / 60)) min $((SECONDS % 60)) s)"
  phase_start=$SECONDS
}
"$here/scripts/check_layers.sh" "$here"
"$here/scripts/setup.sh" "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUKU_SANITIZE=ON -DNUKU_TESTS=ON \
  -DNUKU_WERROR=ON
phase "install and build"
# The game as ./run.sh builds it (Release, -O3), warnings as errors: optimisation finds warnings the test
# build does not, and the build players make must stay free of them.
"$here/scripts/setup.sh" "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DNUKU_TESTS=OFF -DNUKU_WERROR=ON
phase "release build"
"$here/scripts/check_format.sh" "$here"
# The second compiler. The fuzz build compiles most of the game with clang for real, warnings as errors:
# a target that no longer links fails here. The rest of the sources (tests, tools, the real kit) get
# clang++ -fsyntax-only -Werror with the gcc build's own flags (only changed sources again).
"$here/fuzz/run.sh" all 0 "$here/build-fuzz"
phase "format check and fuzz build"
cmake -DBUILD_DIR="$here/build-test" -DSKIP_SOURCES="$here/build-fuzz/fuzz_sources.txt" \
  -P "$here/scripts/clang_syntax.cmake"
ninja -C "$here/build-test" -f clang_syntax.ninja -j "$jobs"
phase "clang syntax pass"
cd "$here/build-test"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The software renderer starts a thread per core in every headless game; with the tests running side by side
# that is several times more threads than cores. Two each keep the machine busy without thrashing it.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
# Soak tests (wall-clock measurements: they want an idle machine) only run when a label is asked for:
# ./test.sh -L soak.
exclude=(-LE soak)
for arg in "$@"; do
  case $arg in -L | -L* | --label-regex*) exclude=() ;; esac
done
ctest --output-on-failure -j "$jobs" "${exclude[@]}" "$@"
phase "tests"
if [ $# -eq 0 ] || [ "${FUZZ:-0}" = 1 ]; then
  seconds=${FUZZ_SECONDS:-15}
  [ "${FUZZ:-0}" = 1 ] && seconds=60
  NUKU_JOBS=$((jobs < 2 ? jobs : 2)) "$here/fuzz/run.sh" all "$seconds" "$here/build-fuzz"
  phase "fuzz runs"
fi
