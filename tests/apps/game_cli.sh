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
# Headless without a count, the game runs 600 frames and ends by itself.
timeout 60 "$game" --headless --content "$src/content" --user-data "$work/user" >"$work/out" ||
  fail "a headless run without --frames did not end"
grep -q "600 frames" "$work/out" || fail "headless default: $(cat "$work/out")"

# A headless run: probes as JSON lines, every 5 frames and at the end.
"$game" --headless --content "$src/content" --user-data "$work/user" --frames 10 --seed 3 \
  --probe "World/Gate:Node.position" --probe-every 5 >"$work/probe"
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
refused 'no node "World/Nowhere"' --content "$src/content" --probe "World/Nowhere:Node.position"
refused 'a node has no field "speed"' --content "$src/content" --probe "World/Gate:Node.speed"
refused 'no PlayerStats on "World/Gate"' --content "$src/content" \
  --probe "World/Gate:PlayerStats.currentHealth"
refused 'PlayerStats has no field "mood"' --content "$src/content" \
  --probe "[Player]:PlayerStats.mood"
refused "--content $work/nowhere: no such folder" --content "$work/nowhere"

echo "game CLI: all checks passed"
