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
expect() {
  local frame="$1" want="$2" why="$3"
  [ "$(at "$frame" | cut -d' ' -f2-)" = "$want" ] || fail "$why: frame $frame reads '$(at "$frame")'"
}

expect 25 "1.0 False True 1.0" "the inventory did not open on I"
expect 50 "1.0 False False 1.0" "the first Escape did not only close the inventory"
expect 100 "0.0001 True False 0.0" "Escape with nothing open did not pause"
expect 140 "1.0 False False 1.0" "Escape in the pause menu did not resume"
expect 190 "0.0001 True False 0.0" "the controller's Start did not pause"
# The click on Continue: time runs at once, the menu stays a moment for the click to end.
read -r resumed < <(awk '$1 > 190 && $2 == "1.0" { print $1; exit }' "$work/table") || true
[ -n "${resumed:-}" ] || fail "Continue never resumed: $(tail -n 70 "$work/table")"
expect $((resumed)) "1.0 True False 1.0" "Continue did not keep the menu up a moment"
expect 259 "1.0 False False 1.0" "the menu did not close after Continue"
echo "pause: all checks passed"
