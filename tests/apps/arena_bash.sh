#!/usr/bin/env bash
# A shield bash in the arena by its timeline: the player takes up a sword and a shield, walks up
# to the bandit sentry, holds the shield through its first blow and thrusts it out with a strike;
# the sentry, stepping in again, runs into it and reels for a second or two, unhurt, and bashing
# a bandit is no crime. The whole run writes no warning. ARENA_SEED=N runs it on another seed.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/arena.sh"

arena_run arena-bash.jsonl 1100 \
  --probe "$sentry:NPC.npcHealth" --probe "$sentry/base:NPCDamageSender.dazed" \
  --probe "$weapon.bashing" --probe "[Player]:PlayerStats.crimeScore" --probe-every 1

# One line per frame: frame, the sentry's health, dazed, the bash under way, the crime score.
python3 - "$work/probe" "$sentry" "$weapon" >"$work/table" <<'PY'
import json, sys
sentry, weapon = sys.argv[2], sys.argv[3]
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], p[sentry + ":NPC.npcHealth"], p[sentry + "/base:NPCDamageSender.dazed"],
          p[weapon + ".bashing"], p["[Player]:PlayerStats.crimeScore"])
PY
show() { awk 'NR % 20 == 0' "$work/table"; }

# The strike from the raised shield, at frame 600, starts the bash; nothing bashed before.
awk '$1 < 600 && ($4 == "True" || $3 == "True") { exit 1 }' "$work/table" ||
  fail "a bash before the shield was thrust: $(show)"
read -r bashed < <(awk '$4 == "True" { print $1; exit }' "$work/table") || true
[ -n "${bashed:-}" ] && [ "$bashed" -le 605 ] || fail "the strike from the shield did not bash: $(show)"

# The sentry is dazed, then comes to within two seconds, and the bash took no health.
read -r from to health < <(awk '
  !on && $3 == "True" { on = 1; from = $1; health = $2 }
  on && $3 == "False" { print from, $1, health; exit }' "$work/table") || true
[ -n "${from:-}" ] || fail "the sentry was never dazed, or never came to: $(show)"
[ "$((to - from))" -le 125 ] || fail "the daze from frame $from lasted to $to: $(show)"
[ "$health" -eq 85 ] || fail "the bash hurt the sentry: $health at frame $from: $(show)"
awk -v f="$from" '$1 <= f && $2 != 85 { exit 1 }' "$work/table" || fail "the sentry was hurt: $(show)"

# A bandit is fair game: no crime while it reels. (The bash lingers until the next blow, so
# whoever runs into the shield later is bashed too, a passing guard or townsman among them.)
awk -v t="$to" '$1 <= t && $5 != 0 { exit 1 }' "$work/table" ||
  fail "bashing a bandit was a crime: $(show)"
echo "arena shield bash: all checks passed"
