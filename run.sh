#!/usr/bin/env bash
# Installs what is missing, builds the game, generates the sample game folder and starts the game.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build" -DCMAKE_BUILD_TYPE=Release -DNUKU_TESTS=OFF
exec "$here/build/nukunuku" "$@"
