#!/usr/bin/env bash
# The sandbox walked by its timeline: the player, wounded from the last chapter, walks forward,
# sprints, jumps and stops, turns to a table and takes the potion lying on it, then opens the
# inventory and drinks it; the whole run writes no warning.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

# The player comes in with 40 % of his health.
"$bin/settings" --user-data "$work/user" set HealthLevel int 40 >/dev/null
"$game" --headless --content "$src/content" --user-data "$work/user" --scene sandbox \
  --frames 400 --seed 1 --input-script "$src/content/input/sandbox-walk.jsonl" \
  --probe "[Player]:Node.position" --probe "[Player]:PlayerStats.currentStamina" \
  --probe "[Player]:FirstPersonPlayer.movingState" \
  --probe "_UICanvasGame/InventoryScreen:WeightedInventory.itemsCount" \
  --probe "[Player]:PlayerStats.currentWeightF" --probe "[Player]:PlayerStats.currentHealth" \
  --probe "_UICanvasGame/Attributes/HealthMOD:Node.activeInHierarchy" --probe-every 10 \
  >"$work/probe"

if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
  fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
fi

# One line per probed frame: frame, z, y, stamina, state, inventory entries, carried weight,
# health, the health indicator shown.
python3 - "$work/probe" >"$work/table" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    pos = p["[Player]:Node.position"]
    print(d["frame"], pos[2], pos[1], p["[Player]:PlayerStats.currentStamina"],
          p["[Player]:FirstPersonPlayer.movingState"],
          p["_UICanvasGame/InventoryScreen:WeightedInventory.itemsCount"],
          p["[Player]:PlayerStats.currentWeightF"], p["[Player]:PlayerStats.currentHealth"],
          p["_UICanvasGame/Attributes/HealthMOD:Node.activeInHierarchy"])
PY
at() { awk -v f="$1" -v c="$2" '$1 == f { print $c; exit }' "$work/table"; }

# Walking from frame 5 (state 2), then running on Shift from frame 65 (state 3).
[ "$(at 40 5)" = 2 ] || fail "not walking at frame 40: $(cat "$work/table")"
[ "$(at 120 5)" = 3 ] || fail "not running at frame 120: $(cat "$work/table")"
awk -v a="$(at 10 2)" -v b="$(at 180 2)" 'BEGIN { exit !(b - a > 20) }' ||
  fail "the player did not move forward: $(cat "$work/table")"
# The jump at frame 185 lifts the player more than 2 m (state 1), who lands again by 260.
awk -v y="$(at 220 3)" 'BEGIN { exit !(y > 2) }' || fail "no jump: $(cat "$work/table")"
[ "$(at 220 5)" = 1 ] || fail "not jumping at frame 220"
awk -v y="$(at 300 3)" 'BEGIN { exit !(y < 0.2) }' || fail "did not land: $(cat "$work/table")"
# Sprinting needs stamina and does not spend it: the bar is as full as it started.
start="$(at 10 4)"
[ "$start" -ge 1 ] || fail "no stamina to sprint with"
[ "$(at 180 4)" = "$start" ] || fail "sprinting changed stamina: $(cat "$work/table")"
# Nothing is carried until the walk to the table; then the potion (half a kilogram) is.
[ "$(at 260 6)" = 0 ] || fail "something was taken on the way: $(cat "$work/table")"
[ "$(at 350 6)" = 1 ] || fail "the potion was not taken: $(cat "$work/table")"
[ "$(at 350 7)" = 0.5 ] || fail "the carried weight is not the potion's: $(cat "$work/table")"
# 40 % of 200 is 80 to start with (a little more comes back on its own). The potion heals a
# quarter of the maximum, 50, and its weight leaves the bag; the health indicator shows.
h10="$(at 10 8)"
[ "$h10" -ge 80 ] && [ "$h10" -le 82 ] || fail "health did not start at 40 %: $(cat "$work/table")"
before="$(at 350 8)"
after="$(at 370 8)"
awk -v a="$before" -v b="$after" 'BEGIN { exit !(b - a >= 50 && b - a <= 52) }' ||
  fail "drinking did not heal 50: $(cat "$work/table")"
[ "$(at 370 7)" = 0.0 ] || fail "the drunk potion still weighs: $(cat "$work/table")"
[ "$(at 370 9)" = True ] || fail "no health indicator: $(cat "$work/table")"
[ "$(at 350 9)" = False ] || fail "the health indicator showed early: $(cat "$work/table")"
echo "sandbox walk: all checks passed"
