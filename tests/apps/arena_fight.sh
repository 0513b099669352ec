#!/usr/bin/env bash
# The arena's first fight by its timeline: the player takes up a sword and a shield, walks up the
# road to the bandit sentry with its eyes on it, holds the shield up through its first blow,
# strikes it down while it strikes back, and walks up to the purse it dropped; the whole run
# writes no warning. It runs on the game's default seed; ARENA_SEED=N runs it on another.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/arena.sh"

arena_run arena-fight.jsonl 2500 \
  --probe "$sentry:NPC.npcHealth" --probe "$sentry:NPC.hasDied" \
  --probe "[Player]:PlayerStats.currentHealth" --probe "[Player]:PlayerStats.playerMoney" \
  --probe "$weapon.blocking" --probe "[Player]/Equipment:EquipmentManager.weapon" \
  --probe "[Player]/Equipment:EquipmentManager.shield" --probe-every 5


# One line per probed frame: frame, the sentry's health, its death done, the player's health,
# money, blocking, sword worn, shield worn.
python3 - "$work/probe" "$sentry" "$weapon" >"$work/table" <<'PY'
import json, sys
sentry, weapon = sys.argv[2], sys.argv[3]
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], p[sentry + ":NPC.npcHealth"], p[sentry + ":NPC.hasDied"],
          p["[Player]:PlayerStats.currentHealth"], p["[Player]:PlayerStats.playerMoney"],
          p[weapon + ".blocking"], p["[Player]/Equipment:EquipmentManager.weapon"],
          p["[Player]/Equipment:EquipmentManager.shield"])
PY
show() { cat "$work/table"; }

# Sword and shield are worn before the walk up the road.
awk '$1 == 150 { exit !($7 == "True" && $8 == "True") }' "$work/table" ||
  fail "sword and shield not worn by frame 150: $(show)"

# The sentry's health goes from full to 0 or below once and stays there; its death runs once.
read -r died health_before < <(awk '$2 <= 0 { print $1, prev; exit } { prev = $2 }' "$work/table") || true
[ -n "${died:-}" ] || fail "the sentry never fell: $(show)"
[ "$health_before" -gt 0 ] || fail "the sentry started dead: $(show)"
awk -v d="$died" '$1 >= d && $2 > 0 { exit 1 }' "$work/table" || fail "the sentry rose again: $(show)"
awk -v d="$died" '$1 >= d + 5 && $3 != "True" { exit 1 }' "$work/table" ||
  fail "the sentry's death did not stay done: $(show)"
awk -v d="$died" '$1 < d && $3 == "True" { exit 1 }' "$work/table" ||
  fail "the sentry's death ran before it fell: $(show)"

# The shield is held up for a while and takes the sentry's first blow: no wound while blocking.
blocked="$(awk '$6 == "True"' "$work/table" | wc -l)"
[ "$blocked" -ge 20 ] || fail "the shield was hardly held up: $(show)"
awk '$6 == "True" && $4 < 200 { exit 1 }' "$work/table" || fail "wounded through the shield: $(show)"

# The sentry's blows wound the player while it lives.
awk -v d="$died" '$1 < d && $4 < 200 { found = 1 } END { exit !found }' "$work/table" ||
  fail "the sentry never wounded the player: $(show)"

# Its loot, a purse, is taken after it fell: money comes only then. The purse drops on four
# draws in ten; when the bot finds none near the body, none dropped and nothing is taken.
awk -v d="$died" '$1 <= d && $5 != 0 { exit 1 }' "$work/table" || fail "money before the kill: $(show)"
# On the default seed, the shipped run, the sentry drops its purse and the purse is taken.
dropped_none=
grep -q 'bot:face "PurseLoot(Clone)": none within' "$work/user/state/game.log" && dropped_none=1
[ -n "${ARENA_SEED:-}" ] || [ -z "$dropped_none" ] ||
  fail "on the default seed the sentry dropped no purse: $(show)"
if [ -n "$dropped_none" ]; then
  awk 'END { exit !($5 == 0) }' "$work/table" || fail "money with no purse dropped: $(show)"
  echo "arena fight: all checks passed (the sentry dropped no purse)"
else
  awk 'END { exit !($5 > 0) }' "$work/table" || fail "the sentry's purse was not taken: $(show)"
  echo "arena fight: all checks passed"
fi
