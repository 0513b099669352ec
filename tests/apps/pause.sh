#!/usr/bin/env bash
# Pausing in the arena by its timeline: Escape first closes the open inventory, then pauses (time
# at 0.0001, the music silent), then resumes; the controller's Start pauses again and a click on
# Continue resumes, the menu closing a moment later. The whole run writes no warning.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"
. "$(dirname "$0")/support/arena.sh"

arena_run pause.jsonl 260 \
  --probe "Time:timeScale" --probe "_UICanvasGame/PauseMenu:Node.active" \
  --probe "_UICanvasGame/InventoryScreen/InventoryScrollRect:Node.active" \
  --probe "[GameManager]/MusicPlayer:AudioSource.volume" --probe-every 1

# One line per frame: frame, time scale, pause menu shown, inventory shown, music volume.
python3 - "$work/probe" >"$work/table" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], round(p["Time:timeScale"], 6), p["_UICanvasGame/PauseMenu:Node.active"],
          p["_UICanvasGame/InventoryScreen/InventoryScrollRect:Node.active"],
          round(p["[GameManager]/MusicPlayer:AudioSource.volume"], 6))
PY
at() { awk -v f="$1" '$1 == f' "$work/table"; }
# The music is silent while paused and heard otherwise: the music player's dip around a change
# of track takes it down by a sixth at most, so "heard" is anything above two thirds.
expect() {
  local frame="$1" want="$2" music="$3" why="$4" line
  line="$(at "$frame")"
  [ "$(echo "$line" | cut -d' ' -f2-4)" = "$want" ] || fail "$why: frame $frame reads '$line'"
  echo "$line" | awk -v m="$music" '{ v = $5 + 0; exit !(m == "silent" ? v == 0 : v > 2 / 3) }' ||
    fail "$why: the music is not $music at frame $frame: '$line'"
}

expect 25 "1.0 False True" heard "the inventory did not open on I"
expect 50 "1.0 False False" heard "the first Escape did not only close the inventory"
expect 100 "0.0001 True False" silent "Escape with nothing open did not pause"
expect 140 "1.0 False False" heard "Escape in the pause menu did not resume"
expect 190 "0.0001 True False" silent "the controller's Start did not pause"
# The click on Continue: time runs at once, the menu stays a moment for the click to end.
read -r resumed < <(awk '$1 > 190 && $2 == "1.0" { print $1; exit }' "$work/table") || true
[ -n "${resumed:-}" ] || fail "Continue never resumed: $(tail -n 70 "$work/table")"
expect $((resumed)) "1.0 True False" heard "Continue did not keep the menu up a moment"
expect 259 "1.0 False False" heard "the menu did not close after Continue"
echo "pause: all checks passed"
