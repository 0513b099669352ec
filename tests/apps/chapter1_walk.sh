#!/usr/bin/env bash
# Chapter I, the courtyard: the player stands on its floor, walks up to the gate and
# is stopped by it, and is stopped by the walls behind and to the side; nothing is logged beyond
# information.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

# Holds KEYS from frame 5 to the end of a 400-frame run and prints the player's last position.
walk() {
  : >"$work/input.jsonl"
  for key in "$@"; do
    echo "{\"frame\": 5, \"control\": \"key:$key\", \"value\": 1}" >>"$work/input.jsonl"
  done
  "$game" --headless --content "$src/content" --user-data "$work/user" --scene chapter1 --frames 400 --seed 1 \
    --input-script "$work/input.jsonl" --probe "[Player]:Node.position" >"$work/probe"
  if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
    fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
  fi
  python3 -c 'import json, sys; print(*json.loads(open(sys.argv[1]).readline())["probes"]["[Player]:Node.position"])' \
    "$work/probe"
}
# True when the awk condition holds for x, y and z.
holds() { awk -v x="$1" -v y="$2" -v z="$3" "BEGIN { exit !($4) }"; }

# Standing still, on the floor where the scene puts the player.
read -r x y z < <(walk)
holds "$x" "$y" "$z" 'y > -0.05 && y < 0.2 && z > -7.1 && z < -6.9' || fail "not standing: $x $y $z"
# Forwards: across the courtyard, between the gate's pillars and up against its door, whose face
# is at z 11.5; the floor runs on beyond it.
read -r x y z < <(walk W)
holds "$x" "$y" "$z" 'z > 10.5 && z < 11.5 && y > -0.05 && y < 0.2' || fail "the gate: $x $y $z"
# Backwards: the south wall (its face at z -12.5) stops the player.
read -r x y z < <(walk S)
holds "$x" "$y" "$z" 'z < -11 && z > -12.5' || fail "the south wall: $x $y $z"
# To the left: the west wall, its face at x -13.5.
read -r x y z < <(walk A)
holds "$x" "$y" "$z" 'x < -12 && x > -13.5' || fail "the west wall: $x $y $z"
echo "chapter I walk: all checks passed"
