#!/usr/bin/env bash
# Generates the sample game folder: runs every script of tools/sample.d in name order.
# usage: build_sample.sh SOURCE_DIR TOOLS_DIR GAME_DIR
set -euo pipefail
src=$1 tools=$2 game=$3
mkdir -p "$game/data"
for s in "$src"/tools/sample.d/*.sh; do
  [ -e "$s" ] || continue
  bash "$s" "$src" "$tools" "$game"
done
