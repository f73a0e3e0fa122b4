#!/usr/bin/env bash
# Fails when a C++ file changed against main's merge base (committed or not) is not as clang-format leaves
# it. The generated atlas tables are left as the packer writes them.
# usage: scripts/check_format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
base=""
for ref in main origin/main; do
  if git rev-parse --verify -q "$ref" >/dev/null; then
    base=$(git merge-base HEAD "$ref") && break
  fi
done
if [[ -z $base ]]; then
  echo "check_format: no main branch to compare with; nothing checked"
  exit 0
fi
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h' '*.inc' |
  grep -vE '^assets/atlas_tables\.(cpp|h)$' || true)
existing=()
for f in "${files[@]}"; do [[ -f $f ]] && existing+=("$f"); done
if ((${#existing[@]} == 0)); then
  echo "check_format: no C++ file changed"
  exit 0
fi
if ! clang-format --dry-run -Werror "${existing[@]}"; then
  echo "check_format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "check_format: ${#existing[@]} changed files formatted"
