#!/usr/bin/env bash
# The tools' wrappers run the tools of the default build, brought up to date first, and in a
# tree that was never built they say how to set it up instead of running an old binary.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

# In the source tree: the wrapper builds what is stale (nothing, here) and runs the tool.
if [ -f "$src/build/default/CMakeCache.txt" ]; then
  "$src/tools/settings" --user-data "$work/user" set Coins int 7 >/dev/null
  [ "$("$src/tools/settings" --user-data "$work/user" get Coins)" = 7 ] ||
    fail "tools/settings did not run the built tool"
fi

# A copy of the tools in a tree with no build is refused with the commands to run.
mkdir -p "$work/tree"
cp -r "$src/tools" "$work/tree/tools"
for tool in content-check settings; do
  if "$work/tree/tools/$tool" --help >"$work/out" 2>"$work/err"; then
    fail "tools/$tool ran in a tree that was never built"
  fi
  grep -q "cmake --preset default" "$work/err" || fail "tools/$tool says nothing useful: $(cat "$work/err")"
done
echo "tool wrappers: all checks passed"
