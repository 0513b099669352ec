#!/usr/bin/env bash
# Chapter I's house as a player uses it (content/input/house-door.jsonl): a walk to its door, a
# press of Use there puts the player in the room inside, with the room shown and the falling
# leaves hidden; the inside door's Use puts them back in the yard before the house, and the
# leaves fall again. Nothing is logged beyond information.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

"$game" --headless --content "$src/content" --user-data "$work/user" --scene chapter1 --frames 400 \
  --seed 1 --input-script "$src/content/input/house-door.jsonl" --probe-every 30 \
  --probe "[Player]:Node.position" --probe "House/Interior/Floor:Node.active" \
  --probe "Weather:Node.active" >"$work/probe"
if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
  fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
fi
# Frame, where the player stands (x, z rounded to a tenth), the room shown, the leaves shown.
python3 - "$work/probe" >"$work/table" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    line = json.loads(line)
    p = line["probes"]
    x, _, z = p["[Player]:Node.position"]
    if line["frame"] in (240, 300, 390):
        print(line["frame"], round(x, 1), round(z, 1), p["House/Interior/Floor:Node.active"],
              p["Weather:Node.active"])
PY
expected="240 -7.4 -1.3 False True
300 60.0 1.4 True False
390 -7.2 -0.5 False True"
[ "$(cat "$work/table")" = "$expected" ] ||
  fail "the house went otherwise:$(printf '\n%s' "$(cat "$work/table")")"
echo "house door: all checks passed"
