# The main menu played by a timeline from a fresh install, headless, to the first chapter's
# start: menu_run TIMELINE FRAMES writes the probes of the carried character to $work/probe,
# one line every 10 frames, and fails on any warning in the run's log.
record="NewCharacterSetup:NewCharacterSetup"
menu_run() {
  "$game" --headless --content "$src/content" --user-data "$work/user" --scene mainmenu \
    --frames "$2" --seed 1 --input-script "$src/content/input/$1" \
    --probe "$record.characterGender" --probe "$record.characterRace" \
    --probe "$record.characterProfession" --probe "$record.hairIndex" \
    --probe "$record.facialhairIndex" --probe "$record.characterTransfered" \
    --probe "_UICanvasGame:MainMenu.activeMenu" --probe-every 10 >"$work/probe"
  if grep -v '^\[info\]' "$work/user/state/game.log" | grep -q .; then
    fail "the run logged more than information: $(grep -v '^\[info\]' "$work/user/state/game.log")"
  fi
  # One line per probed frame: frame, gender, race, profession, hair, facial hair, taken over,
  # the menu's screen (null once the level has replaced the menu).
  python3 - "$work/probe" "$record" >"$work/table" <<'PY'
import json, sys
record = sys.argv[2]
for line in open(sys.argv[1]):
    d = json.loads(line)
    p = d["probes"]
    print(d["frame"], *(p.get(record + "." + f) for f in
          ("characterGender", "characterRace", "characterProfession", "hairIndex",
           "facialhairIndex", "characterTransfered")), p.get("_UICanvasGame:MainMenu.activeMenu"))
PY
}
# The first probed frame at which the level has taken the character over, and that line.
taken_over() { awk '$7 == "True" { print; exit }' "$work/table"; }
