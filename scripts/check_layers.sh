#!/usr/bin/env bash
# Fails when an include of our own code goes up a layer or between peers, except the pairs of
# scripts/layers_allowlist.txt (each with the reason the game's global objects force it).
# Layers, lowest first: platform < engine < assets, game, scenario, frontend (peers) < app.
# Inside game/ the floors are ranked the same way; game/README.md holds their order (floor_rank below follows
# its table). A file directly in game/ has no floor and fails.
# usage: scripts/check_layers.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

rank() {
  case $1 in
    platform) echo 0 ;;
    engine) echo 1 ;;
    assets | game | scenario | frontend) echo 2 ;;
    app) echo 3 ;;
    *) echo -1 ;;
  esac
}

# Allowlist lines: FROM_GLOB TO_GLOB reason... (globs match whole paths; '#' starts a comment). An entry
# from inside game/ names its source file: no glob there.
allowed_from=() allowed_to=()
while read -r from to reason; do
  [[ -z ${from:-} || $from == \#* ]] && continue
  if [[ -z ${reason:-} ]]; then
    echo "check_layers: allowlist entry '$from $to' gives no reason" >&2
    exit 2
  fi
  if [[ $from == game/* && $from == *[\*\?\[]* ]]; then
    echo "check_layers: allowlist entry '$from $to' takes a glob source inside game/; name each file" >&2
    exit 2
  fi
  allowed_from+=("$from")
  allowed_to+=("$to")
done < scripts/layers_allowlist.txt

# The floor of a path inside game/ (its first folder there), as the table of game/README.md ranks it, or -1
# for a file directly in game/.
floor_rank() {
  case $1 in
    game/state/* | game/save/*) echo 0 ;;
    game/stage/*) echo 1 ;;
    game/effects/*) echo 2 ;;
    game/core/*) echo 3 ;;
    game/player/*) echo 4 ;;
    game/bosses/*) echo 5 ;;
    game/enemies/* | game/gimmicks/* | game/items/* | game/events/*) echo 6 ;;
    game/scene/*) echo 7 ;;
    *) echo -1 ;;
  esac
}

allowed() {
  local i
  for i in "${!allowed_from[@]}"; do
    # shellcheck disable=SC2053  # the allowlist holds globs
    [[ $1 == ${allowed_from[$i]} && $2 == ${allowed_to[$i]} ]] && return 0
  done
  return 1
}

bad=0
while IFS= read -r file; do
  top=${file%%/*}
  from_rank=$(rank "$top")
  if [[ $top == game ]]; then
    from_floor=$(floor_rank "$file")
    if ((from_floor < 0)); then
      echo "check_layers: $file lies directly in game/; put it on a floor (see the top of this script)" >&2
      bad=1
    fi
    from_room=${file#game/}
    from_room=${from_room%%/*}
  fi
  while IFS= read -r include; do
    itop=${include%%/*}
    to_rank=$(rank "$itop")
    ((to_rank < 0)) && continue
    kind=""
    if ((to_rank > from_rank)); then
      kind="upward"
    elif ((to_rank == from_rank)) && [[ $itop != "$top" ]]; then
      kind="between peers"
    elif [[ $top == game && $itop == game ]]; then
      to_floor=$(floor_rank "$include")
      to_room=${include#game/}
      to_room=${to_room%%/*}
      if ((to_floor > from_floor)); then
        kind="up a floor of game/"
      elif ((to_floor == from_floor)) && [[ $to_room != "$from_room" ]]; then
        kind="between peer floors of game/"
      fi
    fi
    [[ -z $kind ]] && continue
    allowed "$file" "$include" && continue
    echo "check_layers: $file includes $include ($kind)" >&2
    bad=1
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(git ls-files 'platform/*' 'engine/*' 'assets/*' 'game/*' 'scenario/*' 'frontend/*' 'app/*' |
  grep -E '\.(h|cpp|inc)$')

if ((bad)); then
  echo "check_layers: include only downwards; a lower layer reaches a higher one through a links struct" \
    "filled in app/ (see stSaveLinks) or a narrow header that the higher floor defines (game/stage/heroine_view.h; game/README.md lists them)." \
    "A forced peer include goes into scripts/layers_allowlist.txt with its" \
    "reason." >&2
  exit 1
fi
echo "check_layers: layers hold"
