# What every test of the real binaries starts from; sourced with the test's own arguments:
# the folder of the built binaries and the source tree.
bin="$1"
src="$2"
game="$bin/game"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
