#!/usr/bin/env bash
# Sound effects and voices of the sound catalogue (tiny synthesised placeholders), from
# tools/sound_maker/catalogue_files.txt. usage: 45-catalogue-sounds.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: sound_maker tools/sound_maker/catalogue_files.txt
set -euo pipefail
src=$1 tools=$2 game=$3
mkdir -p "$game/data"
"$tools/sound_maker" "$src/tools/sound_maker/catalogue_files.txt" "$game/data"
