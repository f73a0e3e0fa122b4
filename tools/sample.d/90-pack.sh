#!/usr/bin/env bash
# Packs the sample pictures and stages into GAME_DIR/data2.bin, so the game reads them through the
# archive path. data2 is searched before data, and data/ keeps every file, so the archive only holds
# copies: a file missing from data/ cannot hide behind it. usage: 90-pack.sh SOURCE_DIR TOOLS_DIR GAME_DIR
# sample-depends: packer @earlier
set -euo pipefail
tools=$2 game=$3
[ -d "$game/data" ] || exit 0
"$tools/packer" --include img/ --include stage/ "$game/data" "$game/data2.bin" >/dev/null
