#!/usr/bin/env bash
# The game's window as a user opens it: screenshots of the first scene under a virtual display,
# the window options, and the headless fallback when there is no display at all.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

# The width and height in a PNG's header.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 1
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  echo "${w}x${h}"
}

# Without any display the game says so and runs headless; a screenshot cannot be had.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --content "$src/content" --user-data "$work/user" \
  --frames 5 >"$work/out" 2>"$work/err" || fail "the headless fallback failed: $(cat "$work/err")"
grep -q "No window (no display" "$work/err" || fail "the fallback is not explained: $(cat "$work/err")"
grep -q "5 frames" "$work/out" || fail "the fallback did not run: $(cat "$work/out")"
if env -u DISPLAY -u WAYLAND_DISPLAY "$game" --content "$src/content" --user-data "$work/user" \
  --screenshot "$work/none.png" 2>"$work/err" >/dev/null; then
  fail "a screenshot without a display succeeded"
fi
grep -q -- "--screenshot needs a window" "$work/err" || fail "no reason given: $(cat "$work/err")"
# A display variable naming no display that can be reached is the same as none.
env -u WAYLAND_DISPLAY DISPLAY=:4711 "$game" --content "$src/content" --user-data "$work/user" \
  --frames 5 >"$work/out" 2>"$work/err" || fail "the unreachable display failed: $(cat "$work/err")"
grep -q "No window (no display could be reached" "$work/err" ||
  fail "an unreachable display is not explained: $(cat "$work/err")"

# Options the window refuses before opening.
if "$game" --resolution 800 --frames 1 2>"$work/err" >/dev/null; then fail "--resolution 800 was accepted"; fi
grep -q "expected WIDTHxHEIGHT" "$work/err" || fail "bad resolution: $(cat "$work/err")"
if "$game" --headless --screenshot "$work/x.png" 2>"$work/err" >/dev/null; then
  fail "--screenshot was accepted with --headless"
fi

skip_without_display

# A screenshot of the fifth frame of the first scene, at the default size and at another.
on_display "$game" --content "$src/content" --user-data "$work/user" --screenshot "$work/boot.png" \
  --frames 5 >"$work/out" 2>"$work/err" || fail "the screenshot run failed: $(cat "$work/err")"
[ "$(png_size "$work/boot.png")" = "1280x720" ] || fail "boot.png is not a 1280x720 PNG"
on_display "$game" --content "$src/content" --user-data "$work/user" --resolution 640x360 --no-vsync \
  --screenshot "$work/small.png" >/dev/null 2>"$work/err" || fail "640x360: $(cat "$work/err")"
[ "$(png_size "$work/small.png")" = "640x360" ] || fail "small.png is not 640x360"
# Bigger than a blank picture: the scene, not an empty screen.
[ "$(stat -c %s "$work/boot.png")" -gt 100000 ] || fail "boot.png looks blank"

# A screenshot that cannot be written fails the run and names the file.
if on_display "$game" --content "$src/content" --user-data "$work/user" \
  --screenshot /proc/no-such-dir/x.png >/dev/null 2>"$work/err"; then
  fail "an unwritable screenshot was reported as written"
fi
grep -q "/proc/no-such-dir" "$work/err" || fail "the unwritable file is not named: $(cat "$work/err")"

# With --user-data nothing is written outside it, by the game or by the libraries it starts
# (the sound server's client, the drivers' shader cache): the home folder stays empty.
mkdir -p "$work/home"
HOME="$work/home" on_display "$game" --content "$src/content" --user-data "$work/own" \
  --screenshot "$work/own.png" --frames 3 >/dev/null 2>"$work/err" || fail "$(cat "$work/err")"
[ -z "$(ls -A "$work/home")" ] ||
  fail "written outside --user-data: $(cd "$work/home" && find . -mindepth 1 | head)"

# A pad SDL does not know is mapped from the data folder's gamecontrollerdb.txt.
mkdir -p "$work/pads/data"
echo "03000000aaaa0000bbbb000000000000,Workshop Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux," \
  >"$work/pads/data/gamecontrollerdb.txt"
on_display "$game" --content "$src/content" --user-data "$work/pads" --screenshot "$work/pads.png" \
  --frames 1 >/dev/null 2>"$work/err" || fail "$(cat "$work/err")"
grep -q "Game controller mappings: 1 read from $work/pads/data/gamecontrollerdb.txt" \
  "$work/pads/state/game.log" || fail "the mappings were not read: $(cat "$work/pads/state/game.log")"
echo "window screenshots: all checks passed"
