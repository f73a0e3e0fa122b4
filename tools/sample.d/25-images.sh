#!/usr/bin/env bash
# Plain pictures of the sample game (backgrounds, sheets, chip sets, the wipe picture, the gallery),
# listed in tools/image_maker/images.txt: drawn with their words in VL PGothic, or, with
# NUKU_SAMPLE_NUMBERED=1, as numbered placeholders. usage: 25-images.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: image_maker tools/image_maker
set -euo pipefail
src=$1 tools=$2 game=$3
mkdir -p "$game/data"
if [ "${NUKU_SAMPLE_NUMBERED:-0}" = 1 ]; then
  "$tools/image_maker" "$src/tools/image_maker/images.txt" "$game/data" --numbered >/dev/null
  exit 0
fi
ttf=/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf
if [ ! -f "$ttf" ]; then
  echo "25-images.sh: $ttf missing (package fonts-vlgothic)" >&2
  exit 1
fi
"$tools/image_maker" "$src/tools/image_maker/images.txt" "$game/data" --font "$ttf" >/dev/null
