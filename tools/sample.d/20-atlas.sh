#!/usr/bin/env bash
# Sprite atlas pages of the sample game: numbered placeholder sprites packed onto the page images.
# usage: 20-atlas.sh SOURCE_DIR TOOLS_DIR GAME_DIR
set -euo pipefail
"$2/atlas_packer" --game-dir "$3"
