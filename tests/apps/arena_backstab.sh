#!/usr/bin/env bash
# A backstab in the arena by its timeline: armed, the player walks round to the crypt and up
# behind the skeleton standing watch there, which has not noticed him; the player's weapon is
# marked for a backstab while he stands behind it, and one blow takes half its health.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

skeleton="[Enemies]/SkeletonWarrior"
weapon="[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO:WeaponMeleeAnimate"
"$game" --headless --content "$src/content" --user-data "$work/user" --scene arena \
  --frames 1300 --seed 1 --input-script "$src/content/input/arena-backstab.jsonl" \
  --probe "$skeleton:NPC.npcHealth" --probe "$skeleton:NPCAiNavmesh.engagedInCombat" \
  --probe "$weapon.backstab" --probe-every 5 >"$work/probe"

if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
  fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
fi

# One line per probed frame: frame, the skeleton's health, engaged, the backstab marked.
python3 - "$work/probe" "$skeleton" "$weapon" >"$work/table" <<'PY'
import json, sys
skeleton, weapon = sys.argv[2], sys.argv[3]
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], p[skeleton + ":NPC.npcHealth"], p[skeleton + ":NPCAiNavmesh.engagedInCombat"],
          p[weapon + ".backstab"])
PY
show() { cat "$work/table"; }

# Marked for a backstab once behind it, and only then; it never turned to fight.
awk '$1 < 1100 && $4 == "True" { exit 1 }' "$work/table" || fail "marked on the way: $(show)"
awk '$1 >= 1200 && $1 < 1215 && $4 != "True" { exit 1 }' "$work/table" ||
  fail "not marked behind the skeleton: $(show)"
awk '$3 == "True" { exit 1 }' "$work/table" || fail "the skeleton noticed the player: $(show)"
# The one blow takes half of its full health at once.
awk 'NR == 1 { full = $2 } END { exit !(full - $2 >= full / 2 - 1 && $2 > 0) }' "$work/table" ||
  fail "the blow took not half its health: $(show)"
echo "arena backstab: all checks passed"
