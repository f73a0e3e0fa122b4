#!/usr/bin/env bash
# Sprite atlas pages of the sample game: every sprite drawn from its line of tools/atlas_packer/looks.txt
# (or, with NUKU_SAMPLE_NUMBERED=1, as a numbered placeholder) and packed onto the page images.
# usage: 20-atlas.sh SOURCE_DIR TOOLS_DIR GAME_DIR
# sample-depends: atlas_packer tools/atlas_packer/looks.txt
set -euo pipefail
src=$1 tools=$2 game=$3
if [ "${NUKU_SAMPLE_NUMBERED:-0}" = 1 ]; then
  "$tools/atlas_packer" --game-dir "$game" --numbered
  exit 0
fi
ttf=/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf
if [ ! -f "$ttf" ]; then
  echo "20-atlas.sh: $ttf missing (package fonts-vlgothic)" >&2
  exit 1
fi
"$tools/atlas_packer" --game-dir "$game" --looks "$src/tools/atlas_packer/looks.txt" --font "$ttf"
