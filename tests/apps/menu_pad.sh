#!/usr/bin/env bash
# The main menu by a game controller alone (content/input/menu-pad.jsonl): the d-pad and A
# make an Ariyan hunter with a clean top and a long beard and start the first chapter, which
# takes him over. No warning is written on the way.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/menu.sh"

menu_run menu-pad.jsonl 720
line="$(taken_over)"
[ -n "$line" ] || fail "the first chapter never took the character over: $(cat "$work/table")"
# Male 0, Ariyan 1, Hunter 3, the clean top 4, the long beard 3.
read -r _ gender race profession hair facial _ <<<"$line"
[ "$gender $race $profession $hair $facial" = "0 1 3 4 3" ] ||
  fail "the carried character is $gender $race $profession $hair $facial: $(cat "$work/table")"
echo "main menu by controller: all checks passed"
