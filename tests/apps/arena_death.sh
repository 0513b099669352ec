#!/usr/bin/env bash
# Death and resurrection in the arena by its timeline: the player walks up to the bandit sentry
# unarmed and takes its blows until health runs out; the death window opens, its first option
# plays its video, which watched to the end gives back three quarters of the health and four
# seconds in which blows do no harm, and the level's count of resurrections goes to one. The
# whole run writes no warning. ARENA_SEED=N runs it on another seed.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/arena.sh"

gm="[GameManager]:GameManager"
arena_run arena-death.jsonl 2400 \
  --probe "[Player]:PlayerStats.currentHealth" --probe "[Player]:PlayerStats.maxHealth" \
  --probe "$gm.playerPreDeath" --probe "$gm.playerImmortal" \
  --probe "_UICanvasGame/PreDeathWindow:Node.active" \
  --probe "$sentry:NPCAiNavmesh.attackingTimer" --probe-every 1

# One line per frame: frame, health, its maximum, in the death window, immortal, the window
# shown, the sentry's attack timer.
python3 - "$work/probe" "$sentry" "$gm" >"$work/table" <<'PY'
import json, sys
sentry, gm = sys.argv[2], sys.argv[3]
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], p["[Player]:PlayerStats.currentHealth"], p["[Player]:PlayerStats.maxHealth"],
          p[gm + ".playerPreDeath"], p[gm + ".playerImmortal"],
          p["_UICanvasGame/PreDeathWindow:Node.active"],
          round(p[sentry + ":NPCAiNavmesh.attackingTimer"], 3))
PY
show() { awk 'NR % 20 == 0' "$work/table"; }

# The window opens when health runs out, and not before.
read -r opened < <(awk '$6 == "True" { print $1; exit }' "$work/table") || true
[ -n "${opened:-}" ] || fail "the death window never opened: $(show)"
# (Health goes on mending in the window, a couple of points a second.)
awk -v f="$opened" '$1 == f { exit !($2 <= 2 && $4 == "True") }' "$work/table" ||
  fail "the window opened at frame $opened with health left: $(show)"

# The first option: once its video has played the window closes with three quarters of the
# maximum back, truncated.
read -r back health max < <(awk -v f="$opened" '$1 > f && $6 == "False" { print $1, $2, $3; exit }' \
  "$work/table") || true
[ -n "${back:-}" ] || fail "no option was taken in the window: $(show)"
[ "$health" -ge "$((max * 75 / 100))" ] && [ "$health" -le "$((max * 75 / 100 + 2))" ] ||
  fail "resurrected with $health of $max: $(show)"
awk -v f="$back" '$1 == f { exit !($4 == "False" && $5 == "True") }' "$work/table" ||
  fail "not back in play and immortal at frame $back: $(show)"

# Four seconds of immortality: the sentry's blows land on the player (its attack timer starts
# again) and take nothing; after them they wound again. Whether a blow falls inside the four
# seconds depends on the sentry's timing; the run tells how many did.
read -r mortal < <(awk -v f="$back" '$1 > f && $5 == "False" { print $1; exit }' "$work/table") ||
  true
[ -n "${mortal:-}" ] || fail "the immortality never ended: $(show)"
[ "$((mortal - back))" -ge 238 ] && [ "$((mortal - back))" -le 242 ] ||
  fail "immortal from frame $back to $mortal, not four seconds: $(show)"
awk -v a="$back" -v b="$mortal" '$1 > a && $1 < b && $2 < prev { exit 1 } { prev = $2 }' \
  "$work/table" || fail "wounded while immortal: $(show)"
unharmed="$(awk -v a="$back" -v b="$mortal" '$1 > a && $1 < b && $7 > t + 0.5 { n++ } { t = $7 }
  END { print n + 0 }' "$work/table")"
awk -v b="$mortal" '$1 > b && $2 < prev { found = 1 } { prev = $2 } END { exit !found }' \
  "$work/table" || fail "no wound after the immortality: $(show)"

# The level has used one of its three resurrections.
watched="$(python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select value from settings where key = ?", ("ResurrectWatch",)).fetchone()
print(row[0] if row else "none")' "$work/user/data/settings.db")"
[ "$watched" = "1" ] || fail "ResurrectWatch is $watched after one resurrection"
echo "arena death and resurrection: all checks passed ($unharmed blows taken while immortal)"
