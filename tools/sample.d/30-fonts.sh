#!/usr/bin/env bash
# Bakes every bitmap font the game loads into GAME_DIR/data: the five fonts of the font slots and the
# talk scenes' ruby font, with the characters of the game's fixed texts and of every sample talk script.
# usage: 30-fonts.sh SOURCE_DIR TOOLS_BIN_DIR GAME_DIR
# sample-depends: font_baker tools/font_baker/charset.txt sample/talk
set -euo pipefail
src=$1 tools=$2 game=$3
ttf=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
if [ ! -f "$ttf" ]; then
  echo "30-fonts.sh: $ttf missing (package fonts-vlgothic)" >&2
  exit 1
fi
mkdir -p "$game/data"
# The fixed texts' characters, then every line of the talk scripts (a line starting with '#' would be read
# as a comment: none of the scripts has one).
charset=$(mktemp)
trap 'rm -f "$charset"' EXIT
{
  cat "$src/tools/font_baker/charset.txt"
  echo
  if [ -d "$src/sample/talk" ]; then find "$src/sample/talk" -name '*.lua' -type f -print0 | sort -z | xargs -0 cat; fi
} >"$charset"
bake() {  # NAME SIZE
  "$tools/font_baker" --ttf "$ttf" --size "$2" --charset "$charset" --out "$game/data/$1.lfw" >/dev/null
}
# font (slot 0, also the talk scenes') at 24: the clear result writes the ranking title from x 954, so a
# title of 13 characters still ends inside the 1280-pixel screen. font_config (slot 4) at 20: the key
# capture's prompt starts at (415, 640); its longest prompts (25 full-width characters, about 21 pixels
# each) end near x 915, inside the key configuration's column (356-937) and well inside its panel (261-
# 1017), and the two prompts that break the line twice put their last line at y 680-700, above the panel's
# frame at the foot of the screen.
bake font 24
bake font_rubi 12
bake font_collection 20
bake font_stasel 24
bake font_config 20
bake font_shop 22
