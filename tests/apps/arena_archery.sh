#!/usr/bin/env bash
# The arena's archery range by its timeline: the player takes the wooden bow and the iron arrows
# from the range table, puts both on from the inventory, and shoots the range keeper. Each
# arrow shot takes one off the stack and one arrow's weight off the carried load, and the
# arrows that strike lower the keeper's health; the whole run writes no warning.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/arena.sh"

keeper="[Enemies]/RangeKeeper"
arena_run arena-archery.jsonl 700 \
  --probe "Arrows:Item.currentStackSize" --probe "[Player]:PlayerStats.currentWeightF" \
  --probe "$keeper:NPC.npcHealth" --probe "[Player]/Equipment:EquipmentManager.weapon" \
  --probe "[Player]/Equipment:EquipmentManager.missile" --probe-every 5

# One line per probed frame: frame, arrows in the stack, carried weight, the keeper's health,
# a weapon worn, arrows worn.
python3 - "$work/probe" "$keeper" >"$work/table" <<'PY'
import json, sys
keeper = sys.argv[2]
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], p["Arrows:Item.currentStackSize"],
          "%.2f" % p["[Player]:PlayerStats.currentWeightF"], p[keeper + ":NPC.npcHealth"],
          p["[Player]/Equipment:EquipmentManager.weapon"],
          p["[Player]/Equipment:EquipmentManager.missile"])
PY
show() { cat "$work/table"; }

# Bow and arrows are put on from the inventory before the first shot, the stack still full.
awk '$5 == "True" && $6 == "True" { print $2; exit }' "$work/table" | grep -qx 10 ||
  fail "bow and arrows were not worn with the stack full: $(show)"

# The stack only ever falls, by one a shot, and at least three arrows leave it.
awk 'NR > 1 && ($2 > prev || $2 < prev - 1) { exit 1 } { prev = $2 }' "$work/table" ||
  fail "the stack did not count down one arrow at a time: $(show)"
awk 'END { exit !($2 <= 7) }' "$work/table" || fail "fewer than three arrows were shot: $(show)"

# Every arrow shot takes a tenth off the carried weight: weight and stack fall together from
# what was carried once both were worn.
awk '!w0 && $5 == "True" && $6 == "True" { w0 = $3; n0 = $2 }
     w0 && $2 < n0 { d = (w0 - $3) - (n0 - $2) * 0.1; if (d > 0.01 || d < -0.01) exit 1 }' \
  "$work/table" || fail "the carried weight did not fall with the arrows: $(show)"

# The keeper's health falls, and only after the first arrow left.
awk 'NR == 1 { h0 = $4; n0 = $2 } $4 < h0 && $2 == n0 { exit 1 }' "$work/table" ||
  fail "the keeper was hurt before an arrow was shot: $(show)"
awk 'NR == 1 { h0 = $4 } END { exit !($4 < h0) }' "$work/table" ||
  fail "no arrow hurt the keeper: $(show)"

echo "arena archery: all checks passed"
