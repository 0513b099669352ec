#!/usr/bin/env bash
# A power attack in the arena by its timeline: the player takes up a sword and a shield, walks up
# to the bandit sentry, holds the shield through its first blow, then holds the attack until the
# blow is charged and lets it go as the sentry steps in: the blow takes half as much again as an
# ordinary one. The whole run writes no warning. ARENA_SEED=N runs it on another seed.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/arena.sh"

arena_run arena-power.jsonl 1000 \
  --probe "$sentry:NPC.npcHealth" --probe "$weapon.powerAttack" \
  --probe "[Player]/Equipment:EquipmentManager.weaponDamage" --probe-every 1
log="$work/user/state/game.log"

# One line per frame: frame, the sentry's health, the charge full, the weapon's damage.
python3 - "$work/probe" "$sentry" "$weapon" >"$work/table" <<'PY'
import json, sys
sentry, weapon = sys.argv[2], sys.argv[3]
for line in open(sys.argv[1]):
    p = json.loads(line)["probes"]
    print(json.loads(line)["frame"], p[sentry + ":NPC.npcHealth"], p[weapon + ".powerAttack"],
          p["[Player]/Equipment:EquipmentManager.weaponDamage"])
PY
show() { awk 'NR % 20 == 0' "$work/table"; }

grep -qx '\[info\] Attack Charged!' "$log" || fail "the blow was never charged"
grep -qx '\[info\] POWER Attack!' "$log" || fail "no power attack was delivered"

# The first blow on the sentry comes while the charge is full, and takes one and a half times
# the weapon's damage, give or take its spread (a point at this weapon's damage).
read -r frame before after charged damage < <(awk '
  prev != "" && $2 != prev { print $1, prev, $2, charged, $4; exit }
  { prev = $2; charged = $3 }' "$work/table") || true
[ -n "${frame:-}" ] || fail "the sentry was never struck: $(show)"
[ "$charged" = "True" ] || fail "the first blow at frame $frame was not charged: $(show)"
python3 - "$before" "$after" "$damage" <<'PY' || fail "the charged blow at frame $frame took $before to $after"
import sys
before, after, damage = (int(v) for v in sys.argv[1:])
power = damage + damage // 2
sys.exit(0 if abs((before - after) - power) <= max(1, damage * 10 // 100) else 1)
PY
echo "arena power attack: all checks passed"
