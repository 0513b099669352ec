#!/usr/bin/env bash
# The build's commit is read when the build runs, and the file that holds it is written only
# when its text changes. Usage: build_info.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
repo=$scratch/repo
out=$scratch/BuildInfo.cpp
mkdir -p "$repo/engine/core"
cp "$source_dir/engine/core/BuildInfo.cpp.in" "$repo/engine/core/"
commit() {
    git -C "$repo" -c user.name=t -c user.email=t@t commit -q --allow-empty -m "$1"
    git -C "$repo" rev-parse --short=12 HEAD
}
write() {
    cmake -DNC_SOURCE_DIR="$repo" -DNC_OUTPUT="$out" -DPROJECT_VERSION=1.2.3 \
        -DCMAKE_CXX_COMPILER_ID=GNU -DCMAKE_CXX_COMPILER_VERSION=12 \
        -P "$source_dir/cmake/WriteBuildInfo.cmake"
}
fail() {
    echo "FAIL $1"
    exit 1
}

write || fail "outside a repository the file is still written"
grep -q '"unknown"' "$out" || fail "outside a repository the commit reads unknown"

git -C "$repo" init -q
first=$(commit first)
write
grep -q "\"$first\"" "$out" || fail "the file names the commit checked out: $(cat "$out")"
grep -q '"1.2.3"' "$out" || fail "the file names the version"

touch -d '2000-01-01' "$out"
write
[[ $(stat -c %Y "$out") == $(date -d '2000-01-01' +%s) ]] ||
    fail "an unchanged commit leaves the file alone, so nothing is rebuilt"

second=$(commit second)
write
grep -q "\"$second\"" "$out" || fail "a build after a commit names the new commit"
