#!/usr/bin/env bash
# Music, sound effects and voices of the sample game, synthesised from tools/sound_maker/sounds.txt.
# usage: 40-sounds.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: sound_maker tools/sound_maker/sounds.txt
set -euo pipefail
src=$1 tools=$2 game=$3
mkdir -p "$game/data"
"$tools/sound_maker" "$src/tools/sound_maker/sounds.txt" "$game/data"
