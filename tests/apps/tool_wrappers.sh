#!/usr/bin/env bash
# The tools' wrappers run the tools of the default build, brought up to date first, and in a
# tree that was never built they say how to set it up instead of running an old binary. (The
# test leaves the source tree's own build alone: bringing it up to date while other tests run
# its binaries would pull them from under those tests.)
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

# A copy of the tools in a tree with no build is refused with the commands to run.
mkdir -p "$work/tree"
cp -r "$src/tools" "$work/tree/tools"
for tool in content-check settings; do
  if "$work/tree/tools/$tool" --help >"$work/out" 2>"$work/err"; then
    fail "tools/$tool ran in a tree that was never built"
  fi
  grep -q "cmake --preset default" "$work/err" || fail "tools/$tool says nothing useful: $(cat "$work/err")"
done

# A build that cannot be brought up to date is not run as it stands: the wrapper says why.
mkdir -p "$work/tree/build/default/bin"
: >"$work/tree/build/default/CMakeCache.txt"
printf '#!/bin/sh\necho stale\n' >"$work/tree/build/default/bin/settings"
chmod +x "$work/tree/build/default/bin/settings"
if "$work/tree/tools/settings" list >"$work/out" 2>"$work/err"; then
  fail "tools/settings ran a tool it could not bring up to date"
fi
! grep -q stale "$work/out" || fail "the stale tool was run"
grep -q "could not be brought up to date" "$work/err" || fail "no reason given: $(cat "$work/err")"
echo "tool wrappers: all checks passed"
