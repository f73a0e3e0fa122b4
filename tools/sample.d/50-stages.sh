#!/usr/bin/env bash
# Stage files of the sample game: every sample/stages/W_S.txt becomes data/stage/W_S.dsm.
# usage: 50-stages.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: stage_builder sample/stages
set -euo pipefail
src=$1 tools=$2 game=$3
"$tools/stage_builder" "$src/sample/stages" "$game/data/stage" >/dev/null
