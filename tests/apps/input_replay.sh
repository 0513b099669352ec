#!/usr/bin/env bash
# Input from a timeline drives a headless run, a recorded run replays to the same probe output,
# and broken timelines and bindings are refused before anything runs.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

# A scene with nothing but a probe on the input, over the shipped desktop bindings.
content="$work/content"
mkdir -p "$content/scenes" "$content/input"
cp "$src/content/input/bindings.json" "$content/input/"
echo '{"scenes": ["probe"]}' >"$content/build.json"
echo '{"nodes": [{"name": "Probe", "components": [{"type": "InputProbe"}]}]}' \
  >"$content/scenes/probe.json"

cat >"$work/walk.jsonl" <<'LINES'
# Walk forward, look about, attack, jump and pause.
{"frame": 2, "control": "key:W", "value": 1}
{"frame": 3, "control": "mouse:motion", "value": [12.5, -3]}
{"frame": 4, "control": "mouse:left", "value": 1}
{"frame": 4, "control": "mouse:left", "value": 0}
{"time": 0.1, "control": "pad:rightX", "value": 0.75}
{"frame": 8, "control": "key:W", "value": 0}
{"frame": 8, "control": "pad:A", "value": 1}
{"frame": 9, "control": "joystick:Joystick", "value": [0.3, -0.2]}
{"frame": 9, "control": "button:pauseBtn", "value": 1}
{"frame": 10, "control": "pad:A", "value": 0}
LINES

run() { # run OUT [options...]: a headless run of 12 frames with the probes printed every frame
  local out="$1"
  shift
  "$game" --headless --content "$content" --user-data "$work/user" --frames 12 --seed 7 \
    --probe "Probe:InputProbe.joystick" --probe "Probe:InputProbe.joystickActive" \
    --probe "Probe:InputProbe.touchpadTotal" --probe "Probe:InputProbe.held" \
    --probe "Probe:InputProbe.presses" --probe "Probe:InputProbe.keyboardEvents" \
    --probe "Probe:InputProbe.mouseEvents" --probe "Probe:InputProbe.lastDeviceEventKind" \
    --probe-every 1 "$@" >"$out"
}

run "$work/scripted" --input-script "$work/walk.jsonl" --record "$work/recorded.jsonl"
line() { sed -n "$1p" "$work/scripted"; }
line 2 | grep -q '"Probe:InputProbe.joystick":\[0.0,1.0\]' || fail "W does not push the joystick: $(line 2)"
line 2 | grep -q '"Probe:InputProbe.lastDeviceEventKind":0' || fail "W is no keyboard event: $(line 2)"
line 4 | grep -q '"fireBtn"' || fail "a click does not press fireBtn: $(line 4)"
line 4 | grep -q '"Probe:InputProbe.lastDeviceEventKind":1' || fail "a click is no mouse event: $(line 4)"
line 5 | grep -q '"fireBtn"' && fail "fireBtn held after the click: $(line 5)"
line 8 | grep -q '"pushBtn"' || fail "controller A does not press pushBtn: $(line 8)"
line 12 | grep -q '"pauseBtn"' || fail "the on-screen pause button is not held: $(line 12)"
[ "$(grep -c '"frame":' "$work/recorded.jsonl")" -eq 10 ] ||
  fail "the recording does not hold the 10 events: $(cat "$work/recorded.jsonl")"

run "$work/replayed" --input-script "$work/recorded.jsonl"
diff "$work/scripted" "$work/replayed" >"$work/diff" || fail "the replay differs: $(cat "$work/diff")"

# A run without input records an empty timeline, which replays as no input at all.
run "$work/idle" --record "$work/idle.jsonl"
[ ! -s "$work/idle.jsonl" ] || fail "an idle run recorded input: $(cat "$work/idle.jsonl")"
run "$work/idle-replayed" --input-script "$work/idle.jsonl"
diff "$work/idle" "$work/idle-replayed" >/dev/null || fail "the idle replay differs"

# A malformed timeline is refused with its line number, and nothing runs.
printf '%s\n' '{"frame": 1, "control": "key:W", "value": 1}' '' \
  '{"frame": 2, "control": "key:Whoops", "value": 1}' >"$work/bad.jsonl"
if run "$work/out" --input-script "$work/bad.jsonl" 2>"$work/err"; then
  fail "a malformed timeline was played"
fi
grep -q "bad.jsonl:3: /control: no key is named \"Whoops\"" "$work/err" ||
  fail "the fault names no line: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "the game ran with a malformed timeline"
if run "$work/out" --input-script "$work/none.jsonl" 2>"$work/err"; then
  fail "a missing timeline was accepted"
fi
grep -q "none.jsonl: cannot be read" "$work/err" || fail "missing timeline: $(cat "$work/err")"

# Recording over the timeline being played would lose it.
if run "$work/out" --input-script "$work/walk.jsonl" --record "$work/walk.jsonl" 2>"$work/err"; then
  fail "the timeline being played was recorded over"
fi
grep -q "walk.jsonl: is the input script being played" "$work/err" || fail "$(cat "$work/err")"
grep -q '"frame": 9' "$work/walk.jsonl" || fail "the timeline was damaged"

# A broken bindings file is refused with its path, pointer and fault.
# A refused run leaves an earlier recording as it was.
echo '{"buttons": {"fireBtn": ["mouse:left", "key:NoSuchKey"]}}' >"$content/input/bindings.json"
if run "$work/out" --record "$work/recorded.jsonl" 2>"$work/err"; then
  fail "a broken bindings file was used"
fi
grep -q "input/bindings.json: /buttons/fireBtn/1: no key is named \"NoSuchKey\"" "$work/err" ||
  fail "the bindings fault is not placed: $(cat "$work/err")"
[ "$(grep -c '"frame":' "$work/recorded.jsonl")" -eq 10 ] || fail "a refused run overwrote a recording"
echo "input replay: all checks passed"
