#!/usr/bin/env bash
# Every shipped content file passes the content check: each scene holds what its components
# look up, each prefab, controller, timeline and setting reads. The package is checked the same
# way, but a fault should show with the other tests, not only when the package is made.
set -euo pipefail
. "$(dirname "$0")/support/common.sh" "$@"

if ! "$bin/content-check" "$src/content" >"$work/out" 2>&1; then
  cat "$work/out" >&2
  fail "the shipped content fails the content check"
fi
tail -1 "$work/out"
