#!/usr/bin/env bash
# The layer check on small trees: what it lets through and what it refuses, with the line it
# names. Usage: check_layers.sh PATH_TO_CHECK_LAYERS
set -uo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree with engine/low, engine/mid (building on low, on high privately) and engine/top.
tree() {
    local root=$scratch/$1
    rm -rf "$root"
    mkdir -p "$root/engine/low" "$root/engine/mid" "$root/engine/top"
    printf '%s\n' "$2" >"$root/engine/layers.txt"
    echo '#pragma once' >"$root/engine/low/Low.h"
    echo '#include "engine/low/Low.h"' >"$root/engine/mid/Mid.h"
    echo '#include "engine/mid/Mid.h"' >"$root/engine/top/Top.cpp"
    echo "$root"
}

# expect NAME STATUS TEXT ROOT: the check exits with STATUS and its faults contain TEXT.
expect() {
    local name=$1 status=$2 text=$3 root=$4 out got
    out=$(python3 "$check" "$root" 2>&1)
    got=$?
    if [[ $got -ne $status || ($text != "" && $out != *"$text"*) ]]; then
        echo "FAIL $name: exit $got (wanted $status), output:"
        echo "$out"
        failures=$((failures + 1))
    fi
}

layers='engine/low:
engine/mid: engine/low
engine/top: engine/mid'

root=$(tree good "$layers")
expect "a tree that keeps its layers" 0 "" "$root"

root=$(tree upward "$layers")
printf '#pragma once\n\n#include "engine/top/Top.h"\n' >"$root/engine/low/Low.h"
expect "an upward include" 1 \
    "engine/low/Low.h:3: includes engine/top/Top.h, but engine/low does not build on engine/top" \
    "$root"

root=$(tree skipped "$layers")
echo '#include "engine/low/Low.h"' >"$root/engine/top/Top.h"
expect "a layer seen through the public one between" 0 "" "$root"

root=$(tree private 'engine/low:
engine/mid: (engine/low)
engine/top: engine/mid')
expect "a header using a folder its sources only may use" 1 \
    "engine/mid/Mid.h:1: includes engine/low/Low.h, but engine/mid uses engine/low in its sources only" \
    "$root"
echo '#include "engine/low/Low.h"' >"$root/engine/mid/Mid.cpp"
echo '#pragma once' >"$root/engine/mid/Mid.h"
expect "a source using a folder it builds on privately" 0 "" "$root"
echo '#include "engine/low/Low.h"' >"$root/engine/top/Top.cpp"
expect "a private folder is not passed on" 1 \
    "engine/top/Top.cpp:1: includes engine/low/Low.h, but engine/top does not build on engine/low" \
    "$root"

root=$(tree loop 'engine/low: engine/top
engine/mid: engine/low
engine/top: engine/mid')
expect "a table that loops" 1 "the layers loop: engine/low -> engine/top -> engine/mid -> engine/low" \
    "$root"
python3 "$check" --cmake "$root" >/dev/null 2>&1 && {
    echo "FAIL the build's reading of a table that loops succeeded"
    failures=$((failures + 1))
}

root=$(tree unknown 'engine/low:
engine/mid: engine/low engine/side
engine/top: engine/mid')
expect "a table naming a folder it does not list" 1 \
    "engine/mid builds on engine/side, which is not in the table" "$root"

root=$(tree unlisted "$layers")
mkdir -p "$root/engine/new"
expect "a folder missing from the table" 1 "engine/new: not in engine/layers.txt" "$root"

exit $((failures > 0))
