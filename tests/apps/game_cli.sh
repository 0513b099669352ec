#!/usr/bin/env bash
# The game binary as a user runs it: options, a headless run with probes, a broken scene.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

"$game" --help | grep -q -- "--headless" || fail "--help does not list --headless"
"$game" --version | grep -q "^game " || fail "--version"
if "$game" --no-such-option >"$work/out" 2>&1; then fail "an unknown option was accepted"; fi
grep -q "no-such-option" "$work/out" || fail "the unknown option is not named"
# A refused value is named with what was expected, and the run ends with 2.
for bad in -1 2.5 ten; do
  set +e
  "$game" --headless --frames "$bad" >"$work/out" 2>&1
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "--frames $bad ended with $rc"
  grep -q "expected a whole number of 0 or more, got $bad" "$work/out" ||
    fail "--frames $bad: $(cat "$work/out")"
done
# A value that does not fit its option is refused with the option's range, not bent into it:
# a NaN frame time, and seeds past 64 bits or below 0 that would otherwise run as one seed.
bad_value() { # bad_value EXPECTED-TEXT [options...]
  local expected="$1"
  shift
  local code=0
  "$game" --headless --frames 1 --user-data "$work/user" "$@" >"$work/out" 2>&1 || code=$?
  [ "$code" -eq 2 ] || fail "$* ended with $code, not 2"
  grep -qF -- "$expected" "$work/out" || fail "$*: no \"$expected\" in: $(cat "$work/out")"
}
for delta in nan inf -inf 0.5s 2; do
  bad_value "--frame-delta: expected a number of seconds from 0.0001 to 1, got $delta" \
    --frame-delta "$delta"
done
for seed in -1 18446744073709551616 123456789012345678901234567890 0x10 " 7"; do
  bad_value "--seed: expected a whole number from 0 to 18446744073709551615, got" --seed "$seed"
done
"$game" --headless --frames 1 --user-data "$work/user" --content "$src/content" \
  --seed 18446744073709551615 >/dev/null || fail "the largest seed was refused"
# An empty name is refused rather than taken as the option left out.
for option in --scene --user-data --content --settings --record --input-script --screenshot; do
  bad_value "$option: expected a name, got an empty value" "$option" ""
done
# A name with a newline, or a very long one, stays on its one line of the message: quoted, shortened.
bad_value '--frames: expected a whole number of 0 or more, got "a\nb"' --frames "$(printf 'a\nb')"
# (one argument holds at most 128 KiB on Linux)
long="$(head -c 100000 /dev/zero | tr '\0' 'x')"
bad_value '--seed: expected a whole number' --seed "$long"
[ "$(wc -l <"$work/out")" -le 2 ] && [ "$(wc -c <"$work/out")" -lt 400 ] ||
  fail "a long value was echoed whole: $(wc -c <"$work/out") bytes"

# Headless without a count, the game runs 600 frames and ends by itself.
timeout 60 "$game" --headless --content "$src/content" --user-data "$work/user" >"$work/out" ||
  fail "a headless run without --frames did not end"
grep -q "600 frames" "$work/out" || fail "headless default: $(cat "$work/out")"
# With an input script that goes on longer, it runs until the script has played out; a shorter
# one leaves the 600.
printf '{"frame": 700, "control": "key:W", "value": 0}\n' >"$work/long.jsonl"
timeout 60 "$game" --headless --content "$src/content" --user-data "$work/user" --scene sandbox \
  --input-script "$work/long.jsonl" >"$work/out" || fail "a run with a long script did not end"
grep -q "700 frames" "$work/out" || fail "headless with a long script: $(cat "$work/out")"
printf '{"frame": 20, "control": "key:W", "value": 0}\n' >"$work/short.jsonl"
timeout 60 "$game" --headless --content "$src/content" --user-data "$work/user" --scene sandbox \
  --input-script "$work/short.jsonl" >"$work/out" || fail "a run with a short script did not end"
grep -q "600 frames" "$work/out" || fail "headless with a short script: $(cat "$work/out")"

# A headless run: probes as JSON lines, every 5 frames and at the end.
"$game" --headless --content "$src/content" --user-data "$work/user" --frames 10 --seed 3 \
  --scene chapter1 --probe "World/Gate:Node.position" --probe-every 5 >"$work/probe"
[ "$(wc -l <"$work/probe")" -eq 3 ] || fail "expected 3 probe lines, got $(cat "$work/probe")"
grep -q '"frame":10' "$work/probe" || fail "no probe line at frame 10"
grep -q '"World/Gate:Node.position":\[0' "$work/probe" || fail "probe value: $(cat "$work/probe")"
[ -f "$work/user/state/game.log" ] || fail "no log file in the state directory"
grep -q "Nine Chapters" "$work/user/state/game.log" || fail "the log does not start with the game"
[ -f "$work/user/data/settings.db" ] || fail "no settings file in the data directory"
# The log names every library the game runs on, each with a version.
libraries=$(grep -m1 "Libraries: " "$work/user/state/game.log")
for library in SQLite nlohmann-json GLM Bullet Recast/Detour SDL OpenSceneGraph "OpenAL Soft" \
  libsndfile; do
  echo "$libraries" | grep -qE "(: |, )$library [0-9]" || fail "no $library version in: $libraries"
done

# A second run keeps the first run's log beside the new one.
"$game" --headless --content "$src/content" --user-data "$work/user" --frames 1 >/dev/null
[ -f "$work/user/state/game.log.1" ] || fail "the previous log was not kept"

# A broken scene is refused with its file, pointer and fault, and nothing runs.
mkdir -p "$work/content/scenes"
echo '{"scenes": ["broken"]}' >"$work/content/build.json"
echo '{"nodes": [{"name": "a", "position": [1, "x", 3]}]}' >"$work/content/scenes/broken.json"
if "$game" --headless --content "$work/content" --user-data "$work/user" --frames 1 \
  2>"$work/err" >/dev/null; then
  fail "a broken scene was started"
fi
grep -q "broken.json: /nodes/0/position" "$work/err" || fail "error names no pointer: $(cat "$work/err")"

# A scene that is a symbolic link out of the content folder is refused, by the game and by the
# content check, as an asset path that leaves it is.
echo '{"nodes": [{"name": "elsewhere"}]}' >"$work/outside.json"
ln -sf "$work/outside.json" "$work/content/scenes/broken.json"
if "$game" --headless --content "$work/content" --user-data "$work/user" --frames 1 \
  2>"$work/err" >/dev/null; then
  fail "a scene leading out of the content folder was started"
fi
grep -q "broken.json: leads outside the content folder" "$work/err" ||
  fail "the way out is not named: $(cat "$work/err")"
if "$bin/content-check" "$work/content/scenes/broken.json" >"$work/out"; then
  fail "the content check passed a scene leading out of the content folder"
fi
grep -q "leads outside the content folder" "$work/out" || fail "content-check: $(cat "$work/out")"

# A scene name is not a path.
if "$game" --headless --content "$src/content" --user-data "$work/user" --scene ../build \
  --frames 1 2>"$work/err" >/dev/null; then
  fail "a path was accepted as a scene name"
fi
# A probe that can read nothing, and a content folder that is not there, are refused before the
# first frame with what is wrong (exit 2).
refused() { # refused EXPECTED-TEXT [options...]
  local expected="$1"
  shift
  local code=0
  "$game" --headless --user-data "$work/user" --frames 1 "$@" 2>"$work/err" >"$work/out" || code=$?
  [ "$code" -eq 2 ] || fail "$* ended with $code, not 2: $(cat "$work/err")"
  grep -qF -- "$expected" "$work/err" || fail "$*: no \"$expected\" in: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$*: a refused run printed probes: $(cat "$work/out")"
}
refused 'no node "World/Nowhere"' --content "$src/content" --scene chapter1 --probe "World/Nowhere:Node.position"
refused 'a node has no field "speed"' --content "$src/content" --scene chapter1 --probe "World/Gate:Node.speed"
refused 'no PlayerStats on "World/Gate"' --content "$src/content" --scene chapter1 \
  --probe "World/Gate:PlayerStats.currentHealth"
refused 'PlayerStats has no field "mood"' --content "$src/content" --scene chapter1 \
  --probe "[Player]:PlayerStats.mood"
refused "--content $work/nowhere: no such folder" --content "$work/nowhere"

# A --user-data folder that cannot hold the game's folders is refused before the first frame,
# with the reason: one below a regular file, a file itself, and (for users other than root,
# whom no mode stops) a read-only folder.
cannot_hold() { # cannot_hold FOLDER
  local code=0
  "$game" --headless --content "$src/content" --user-data "$1" --frames 1 --scene chapter1 \
    --probe "World/Gate:Node.position" >"$work/out" 2>"$work/err" || code=$?
  [ "$code" -eq 2 ] || fail "--user-data $1 ended with $code, not 2"
  grep -qF -- "--user-data $1: cannot hold the game's folders: " "$work/err" ||
    fail "--user-data $1: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "--user-data $1 ran: $(cat "$work/out")"
}
echo plain >"$work/afile"
cannot_hold "$work/afile/below"
cannot_hold "$work/afile"
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$work/readonly" && chmod a-w "$work/readonly"
  cannot_hold "$work/readonly"
fi

# Warnings raised while the engine starts count in the summary: stored settings that cannot
# be read are moved aside, and that is one warning.
mkdir -p "$work/corrupt/data"
echo "not a database" >"$work/corrupt/data/settings.db"
"$game" --headless --content "$src/content" --user-data "$work/corrupt" --frames 1 >"$work/out"
grep -q " 1 warnings or errors (log: $work/corrupt/state/game.log)" "$work/out" ||
  fail "the moved-aside settings are not counted: $(cat "$work/out")"

# Without a log file (HOME names a file, so no state folder can be made) the warnings go to
# stderr, and the summary says so instead of naming a log that is not there.
code=0
env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME="$work/afile" \
  "$game" --headless --content "$src/content" --frames 1 >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 0 ] || fail "a run without a log file ended with $code"
grep -qF "Cannot open the log file $work/afile/.local/state/ninechapters/game.log" "$work/err" ||
  fail "the log file's fault is not on stderr: $(cat "$work/err")"
grep -qF "settings are kept in memory" "$work/err" || fail "the settings' fault is not on stderr"
grep -qF "(log: stderr; $work/afile/.local/state/ninechapters/game.log could not be opened)" \
  "$work/out" || fail "the summary names no log place: $(cat "$work/out")"

# A recording into a folder not made yet makes it, as a screenshot does.
"$game" --headless --content "$src/content" --user-data "$work/user" --frames 1 \
  --record "$work/new/folder/run.jsonl" >/dev/null || fail "--record into a new folder failed"
[ -f "$work/new/folder/run.jsonl" ] || fail "--record made no file in the new folder"
refused '--content "'"$work"'/no\nwhere": no such folder' --content "$work/no
where"
# Paths built on a name the user gave are held to the same rule in the input recorder's and the
# stored settings' messages.
code=0
"$game" --headless --content "$src/content" --user-data "$work/user" --frames 1 \
  --record "$work/afile/new
folder/run.jsonl" >/dev/null 2>"$work/err" || code=$?
[ "$code" -ne 0 ] || fail "--record below a file was accepted"
grep -qF -- '--record "'"$work"'/afile/new\nfolder": cannot make the folder' "$work/err" ||
  fail "the recorder's fault shows the path raw: $(cat "$work/err")"
"$game" --headless --content "$src/content" --user-data "$work/quoted" --frames 1 \
  --settings "$work/afile/x
y/settings.db" >/dev/null
grep -qF 'Cannot create the folder for stored settings "'"$work"'/afile/x\ny" (' \
  "$work/quoted/state/game.log" || fail "the settings' warning shows the path raw"

echo "game CLI: all checks passed"
