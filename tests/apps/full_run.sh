#!/usr/bin/env bash
# A new game's whole road by its shipped timeline (content/input/full-run.jsonl), headless from
# build index 0: the boot scene, the main menu, character creation, chapter I to its exit,
# chapter II to its exit, and the ending menu. The probes printed as each scene takes over show
# what the exit before it stored: the chapter opened, the health carried (0 is full) and the
# regular potions carried (chapter I's table gives one). No warning is written on the way.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

"$game" --headless --content "$src/content" --user-data "$work/user" --frames 3200 \
  --input-script "$src/content/input/full-run.jsonl" --probe "Scene:name" \
  --probe "Settings:Chapter II:" --probe "Settings:Chapter III:" --probe "Settings:Level1_done" \
  --probe "Settings:HealthLevel" --probe "Settings:Potion0" >"$work/probe"
if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
  fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
fi
# One line per scene taking over (and the last frame): scene, chapter II, chapter III, level 1
# done, health carried, potions carried.
python3 - "$work/probe" >"$work/table" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    p = json.loads(line)["probes"]
    print(p["Scene:name"], *(p["Settings:" + k] for k in
          ("Chapter II:", "Chapter III:", "Level1_done", "HealthLevel", "Potion0")))
PY
expected="mainmenu 0 0 0 0 0
chapter1 0 0 0 0 0
chapter2 1 0 1 0 1
endmenu 1 1 1 0 1
endmenu 1 1 1 0 1"
[ "$(cat "$work/table")" = "$expected" ] ||
  fail "the road went otherwise:$(printf '\n%s' "$(cat "$work/table")")"
echo "full run: all checks passed"
