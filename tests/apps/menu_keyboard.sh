#!/usr/bin/env bash
# The main menu by the keyboard alone (content/input/menu-keyboard.jsonl): the begin controls
# after the intro, character creation by the arrow keys and Enter, a Koronian agent with her
# hair in a bun, and the start of the first chapter, which takes her over. No warning is
# written on the way.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/menu.sh"

menu_run menu-keyboard.jsonl 760
line="$(taken_over)"
[ -n "$line" ] || fail "the first chapter never took the character over: $(cat "$work/table")"
# Female 1, Koronian 4, Agent 4, the bun 7, no facial hair 0.
read -r _ gender race profession hair facial _ <<<"$line"
[ "$gender $race $profession $hair $facial" = "1 4 4 7 0" ] ||
  fail "the carried character is $gender $race $profession $hair $facial: $(cat "$work/table")"
# The start button was reached in character creation, not before the intro was over.
awk '$1 <= 250 && $8 != "0" { exit 1 }' "$work/table" ||
  fail "character creation opened before the begin controls showed: $(cat "$work/table")"
echo "main menu by keyboard: all checks passed"
