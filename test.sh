#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors),
# runs every test but the soak ones.
# With FUZZ=1 in the environment it then runs each fuzz target for 60 s (clang, build-fuzz/) and fails
# when one finds something.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUKU_SANITIZE=ON -DNUKU_TESTS=ON -DNUKU_WERROR=ON
cd "$here/build-test"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Soak tests (wall-clock measurements, long runs) only run when a label is asked for: ./test.sh -L soak.
exclude=(-LE soak)
for arg in "$@"; do
  case $arg in -L | -L* | --label-regex*) exclude=() ;; esac
done
ctest --output-on-failure -j "${NUKU_JOBS:-$(nproc)}" "${exclude[@]}" "$@"
if [ "${FUZZ:-0}" = 1 ]; then
  status=0
  for target in vfs_archive save_readers stage_reader message_markup; do
    echo "fuzz: $target, 60 s"
    "$here/fuzz/run.sh" "$target" 60 "$here/build-fuzz" || { echo "fuzz: $target found a fault" >&2; status=1; }
  done
  exit $status
fi
