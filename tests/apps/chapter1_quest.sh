#!/usr/bin/env bash
# Chapter I's quest by its shipped timeline (content/input/chapter1-quest.jsonl), headless: the
# guard's word starts the quest of the old gate, the key from the bandits' stash meets its first
# step, the key used from the inventory opens the gate, and the yard beyond it ends the quest.
# Nothing is logged beyond information.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

"$game" --headless --content "$src/content" --user-data "$work/user" --scene chapter1 --frames 800 \
  --input-script "$src/content/input/chapter1-quest.jsonl" \
  --probe "[Quests]/TheOldGate:QuestBase.questPhase" --probe "[Quests]/TheOldGate:QuestBase.questDone" \
  --probe "World/Gate/Door:DoorStateChecker.isOpened" --probe "[Player]:PlayerStats.playerMoney" \
  --probe-every 30 >"$work/probe"
if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
  fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
fi
grep -qx '\[info\] NO RED Key!' "$work/user/state/game.log" &&
  fail "the gate found the player without the key"
# The run as it went, one line per change: phase, done, gate open, money.
python3 - "$work/probe" >"$work/table" <<'PY'
import json, sys
last = None
for line in open(sys.argv[1]):
    p = json.loads(line)["probes"]
    row = (p["[Quests]/TheOldGate:QuestBase.questPhase"], p["[Quests]/TheOldGate:QuestBase.questDone"],
           p["World/Gate/Door:DoorStateChecker.isOpened"], p["[Player]:PlayerStats.playerMoney"])
    if row != last:
        print(*row)
    last = row
PY
expected="0 False False 0
1 False False 0
2 False False 0
2 False True 0
2 True True 25"
[ "$(cat "$work/table")" = "$expected" ] ||
  fail "the quest went otherwise:$(printf '\n%s' "$(cat "$work/table")")"
echo "chapter I quest: all checks passed"
