#!/usr/bin/env bash
# The tuning tables of the sample game: sample/txt/ is copied to GAME_DIR/data/txt/.
# usage: 55-txt.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: sample/txt
set -euo pipefail
src=$1 game=$3
mkdir -p "$game/data/txt"
cp "$src/sample/txt/"*.txt "$game/data/txt/"
