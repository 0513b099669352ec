# What every test of the real binaries starts from; sourced with the test's own arguments:
# the folder of the built binaries and the source tree.
bin="$1"
src="$2"
game="$bin/game"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a command on the display, or on a private Xvfb server when there is none, drawing with
# Mesa's software renderer either way.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    LIBGL_ALWAYS_SOFTWARE=1 "$@"
  else
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  fi
}
# Ends a window test as skipped, saying so, where no display can be had.
skip_without_display() {
  if [ -z "${DISPLAY:-}" ] && ! command -v xvfb-run >/dev/null; then
    echo "SKIPPED: xvfb-run is not installed (scripts/install-deps installs xvfb); the window checks did not run"
    exit 0
  fi
}
