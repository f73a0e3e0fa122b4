#!/usr/bin/env bash
# Sprite atlas pages of the sample game: numbered placeholder sprites packed onto the page images.
# usage: 20-atlas.sh SOURCE_DIR TOOLS_DIR GAME_DIR
# The pages depend only on the packer (the build runs this step again only when the packer changed).
# sample-depends: atlas_packer
set -euo pipefail
"$2/atlas_packer" --game-dir "$3"
