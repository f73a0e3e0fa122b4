#!/usr/bin/env bash
# Sprite atlas pages of the sample game: numbered placeholder sprites packed onto the page images.
# usage: 20-atlas.sh SOURCE_DIR TOOLS_DIR GAME_DIR
# The pages depend only on the packer, so they are made again only when the packer is newer.
set -euo pipefail
packer="$2/atlas_packer"
stamp="$3/data/img/.atlas_pages"
if [ -f "$stamp" ] && [ "$stamp" -nt "$packer" ]; then
  exit 0
fi
"$packer" --game-dir "$3"
touch "$stamp"
