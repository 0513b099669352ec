#!/usr/bin/env bash
# A window run's probes reach a reader line by line while the game plays, not in blocks when
# the pipe's buffer fills or only when the run ends.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

skip_without_display

# Probes every 120 of 1200 frames: the first line comes alone, 120 frames before the next one,
# where a block-buffered stream would hand over every line at once when the run ends. However
# slow the machine, the next line is still 120 frames away when the first is read.
mkfifo "$work/probes"
on_display "$game" --content "$src/content" --user-data "$work/user" --resolution 320x180 \
  --scene chapter1 --frames 1200 --probe "World/Gate:Node.position" --probe-every 120 \
  >"$work/probes" 2>"$work/err" &
pid=$!
exec 3<"$work/probes"
first=""
read -r -t 100 first <&3 || true
alone=yes
if read -r -t 0 <&3; then
  alone=no
fi
cat <&3 >"$work/rest"
exec 3<&-
wait "$pid" || fail "the window run failed: $(cat "$work/err")"

case "$first" in
  *'"frame":120'*) ;;
  *) fail "the first probe line is not frame 120: '$first' $(cat "$work/err")" ;;
esac
[ "$(grep -c '^{"frame":' "$work/rest")" -eq 10 ] ||
  fail "expected 10 more probe lines, got: $(cat "$work/rest")"
[ "$alone" = yes ] || fail "the first probe line came together with the next ones"
echo "probe stream: all checks passed"
