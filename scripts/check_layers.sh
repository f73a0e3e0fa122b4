#!/usr/bin/env bash
# Fails when an include of our own code goes up a layer or between peers, except the pairs of
# scripts/layers_allowlist.txt (each with the reason the game's global objects force it).
# Layers, lowest first: platform < engine < assets, game, scenario, frontend (peers) < app.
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

# Allowlist lines: FROM_GLOB TO_GLOB reason... (globs match whole paths; '#' starts a comment).
allowed_from=() allowed_to=()
while read -r from to reason; do
  [[ -z ${from:-} || $from == \#* ]] && continue
  if [[ -z ${reason:-} ]]; then
    echo "check_layers: allowlist entry '$from $to' gives no reason" >&2
    exit 2
  fi
  allowed_from+=("$from")
  allowed_to+=("$to")
done < scripts/layers_allowlist.txt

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
  while IFS= read -r include; do
    itop=${include%%/*}
    to_rank=$(rank "$itop")
    ((to_rank < 0)) && continue
    kind=""
    if ((to_rank > from_rank)); then
      kind="upward"
    elif ((to_rank == from_rank)) && [[ $itop != "$top" ]]; then
      kind="between peers"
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
    "filled in app/ (see stSaveLinks). A forced peer include goes into scripts/layers_allowlist.txt with its" \
    "reason." >&2
  exit 1
fi
echo "check_layers: layers hold"
