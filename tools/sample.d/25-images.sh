#!/usr/bin/env bash
# Plain pictures of the sample game (backgrounds, sheets, chip sets, the wipe picture, the gallery),
# listed in tools/image_maker/images.txt. usage: 25-images.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: image_maker tools/image_maker
set -euo pipefail
src=$1 tools=$2 game=$3
mkdir -p "$game/data"
"$tools/image_maker" "$src/tools/image_maker/images.txt" "$game/data" >/dev/null
