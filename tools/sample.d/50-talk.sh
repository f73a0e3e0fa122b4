#!/usr/bin/env bash
# Talk scripts of the sample game: every sample/talk/**/*.lua is copied to GAME_DIR/data/talk/ with the
# UTF-8 byte order mark the game requires (added where the source lacks it), the characters' settings
# (sample/talk/**/*.xml) are copied as they are, and each script listed in
# sample/talk/compile.txt is also compiled by luac5.3 into its ".bin" companion. The compiler runs in
# GAME_DIR/data with the game's relative path, so the chunk keeps the name the game's messages use.
# usage: 50-talk.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: sample/talk
set -euo pipefail
src=$1 game=$3
from=$src/sample/talk
to=$game/data/talk
[ -d "$from" ] || exit 0
luac=$(command -v luac5.3 || true)
if [ -z "$luac" ]; then
  echo "50-talk.sh: luac5.3 missing (package lua5.3)" >&2
  exit 1
fi
bom=$'\xEF\xBB\xBF'
while IFS= read -r -d '' file; do
  rel=${file#"$from"/}
  mkdir -p "$(dirname "$to/$rel")"
  if [ "$(head -c 3 "$file")" = "$bom" ]; then
    cp "$file" "$to/$rel"
  else
    { printf '%s' "$bom"; cat "$file"; } >"$to/$rel.tmp"
    mv "$to/$rel.tmp" "$to/$rel"
  fi
done < <(find "$from" -name '*.lua' -type f -print0)
while IFS= read -r -d '' file; do
  rel=${file#"$from"/}
  mkdir -p "$(dirname "$to/$rel")"
  cp "$file" "$to/$rel"
done < <(find "$from" -name '*.xml' -type f -print0)
if [ -f "$from/compile.txt" ]; then
  grep -vE '^\s*(#|$)' "$from/compile.txt" | while IFS= read -r rel; do
    (cd "$game/data" && "$luac" -o "talk/${rel%.lua}.bin" "talk/$rel")
  done
fi
