#!/usr/bin/env bash
# CI and the local check: layers and format, then installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), runs the clang syntax pass over every source, and runs
# every test but the soak ones (each unit binary also once whole, shuffled).
# With FUZZ=1 in the environment it then runs each fuzz target for 60 s (clang, build-fuzz/) and fails
# when one finds something.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${NUKU_JOBS:-$(nproc)}
"$here/scripts/check_layers.sh" "$here"
"$here/scripts/setup.sh" "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUKU_SANITIZE=ON -DNUKU_TESTS=ON \
  -DNUKU_WERROR=ON
"$here/scripts/check_format.sh" "$here"
# The second compiler: clang++ -fsyntax-only -Werror with the build's own flags (only changed sources again).
cmake -DBUILD_DIR="$here/build-test" -P "$here/scripts/clang_syntax.cmake"
ninja -C "$here/build-test" -f clang_syntax.ninja -j "$jobs"
cd "$here/build-test"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The software renderer starts a thread per core in every headless game; with the tests running side by side
# that is several times more threads than cores. Two each keep the machine busy without thrashing it.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
# Soak tests (wall-clock measurements, long runs) only run when a label is asked for: ./test.sh -L soak.
exclude=(-LE soak)
for arg in "$@"; do
  case $arg in -L | -L* | --label-regex*) exclude=() ;; esac
done
ctest --output-on-failure -j "$jobs" "${exclude[@]}" "$@"
if [ "${FUZZ:-0}" = 1 ]; then
  status=0
  for target in vfs_archive save_readers stage_reader stage_load message_markup chara_xml number_tables; do
    echo "fuzz: $target, 60 s"
    "$here/fuzz/run.sh" "$target" 60 "$here/build-fuzz" || { echo "fuzz: $target found a fault" >&2; status=1; }
  done
  exit $status
fi
