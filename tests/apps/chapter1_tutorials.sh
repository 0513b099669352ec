#!/usr/bin/env bash
# Chapter I's tutorial areas: standing still shows no hint; leaving the start spot shows how to
# move, reaching the sword's table how to take things and how to fight, and walking on from it
# how to open the inventory; the potion's table shows nothing new. Nothing is logged beyond
# information.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

cat >"$work/input.jsonl" <<'STEPS'
{"frame": 120, "control": "bot:face", "value": {"node": "[Items]/SwordIron", "height": 0}}
{"frame": 130, "control": "bot:approach", "value": {"node": "[Items]/SwordIron", "near": 0.5}}
{"frame": 400, "control": "bot:face", "value": {"node": "[Items]/PotionRegenerateHealth50", "height": 0}}
{"frame": 410, "control": "bot:approach", "value": {"node": "[Items]/PotionRegenerateHealth50"}}
STEPS
hints="_UICanvasGame/Tutorials:TutorialUI"
"$game" --headless --content "$src/content" --user-data "$work/user" --scene chapter1 --frames 700 \
  --seed 1 --input-script "$work/input.jsonl" --probe-every 100 \
  --probe "$hints.movingTutShown" --probe "$hints.interactTutShown" \
  --probe "$hints.wepMechTutShown" --probe "$hints.inventTutShown" \
  --probe "$hints.craftingTutShown" >"$work/probe"
if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
  fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
fi
# The flags of the hints shown by FRAME, in the order probed.
shown_by() {
  python3 - "$work/probe" "$1" "$hints" <<'PY'
import json, sys
path, frame, hints = sys.argv[1], int(sys.argv[2]), sys.argv[3]
for line in open(path):
    row = json.loads(line)
    if row["frame"] == frame:
        p = row["probes"]
        print(*(p[hints + "." + f] for f in ("movingTutShown", "interactTutShown",
                                             "wepMechTutShown", "inventTutShown",
                                             "craftingTutShown")))
        break
PY
}
[ "$(shown_by 100)" = "0 0 0 0 0" ] || fail "hints before the player moved: $(shown_by 100)"
[ "$(shown_by 400)" = "1 1 1 0 0" ] || fail "at the sword's table: $(shown_by 400)"
[ "$(shown_by 700)" = "1 1 1 1 0" ] || fail "on from the sword's table: $(shown_by 700)"
echo "chapter I tutorials: all checks passed"
