#!/usr/bin/env bash
# Every option the README's table of the game's options lists is one the game accepts: each
# appears in `game --help`.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

"$game" --help >"$work/help"
# The table's rows start with the option in backticks: | `--frames N` | ...; a row may list two
# (`--touch-controls`, `--no-touch-controls`) or a pair (`--help`, `--version`).
grep -E '^\| `--' "$src/README.md" | cut -d'|' -f2 | grep -oE -- '--[a-z][a-z-]*' | sort -u \
  >"$work/listed"
[ -s "$work/listed" ] || fail "the README lists no options"
while read -r option; do
  grep -qE -- "(^|[ ,])$option([ ,=]|$)" "$work/help" ||
    fail "the README lists $option, which game --help does not know"
done <"$work/listed"
echo "README options: all $(wc -l <"$work/listed") accepted"
