#!/usr/bin/env bash
# A timeline's bot plays through the player's own controls: a recording of the arena's fight,
# bot and all, holds only device events and replays to the same probe output without the bot.
# A bad bot line is refused with its file, line and fault before anything runs.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

run() { # run OUT [options...]: 900 frames of the arena, probed every 10
  local out="$1"
  shift
  rm -rf "$work/user"
  "$game" --headless --content "$src/content" --user-data "$work/user" --scene arena \
    --frames 900 --probe "[Enemies]/BanditSentry:NPC.npcHealth" \
    --probe "[Enemies]/BanditSentry:Node.position" --probe "[Player]:Node.position" \
    --probe "[Player]/FPCameraGO/FPCamera:Node.eulerAngles" --probe-every 10 "$@" >"$out"
}
run "$work/bot" --input-script "$src/content/input/arena-fight.jsonl" --record "$work/rec.jsonl"
! grep -q '"bot:' "$work/rec.jsonl" || fail "the recording holds bot lines"
grep -q '"touchpad:Touchpad"' "$work/rec.jsonl" || fail "the bot's turns were not recorded"
run "$work/replay" --input-script "$work/rec.jsonl"
cmp -s "$work/bot" "$work/replay" || fail "the replay differs: $(diff "$work/bot" "$work/replay" | head -4)"

printf '%s\n' '{"frame": 1, "control": "key:W", "value": 1}' \
  '{"frame": 2, "control": "bot:face", "value": {"node": "[Enemies]/BanditSentry", "hieght": 1}}' \
  >"$work/bad.jsonl"
if "$game" --headless --content "$src/content" --user-data "$work/user" --scene arena --frames 5 \
  --input-script "$work/bad.jsonl" >"$work/out" 2>"$work/err"; then
  fail "a bad bot line was taken"
fi
grep -qF "$work/bad.jsonl:2: /value: unknown key \"hieght\"" "$work/err" ||
  fail "the fault does not name the line: $(cat "$work/err")"
echo "bot replay: all checks passed"
