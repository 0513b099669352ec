# Sourced by the tool wrappers: runs a tool of the default build, brought up to date first, so
# that after a pull it checks with the rules of the sources beside it and not with the last
# build's. A tree never configured is refused with the command that sets it up.
#   run_built WRAPPER TARGET BINARY [arguments...]
run_built() {
  local wrapper="$1" target="$2" binary="$3"
  shift 3
  local root build
  root="$(cd "$(dirname "$wrapper")/.." && pwd)"
  build="$root/build/default"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "$(basename "$wrapper"): the default build is not set up; set it up with:" >&2
    echo "  cd \"$root\" && cmake --preset default && cmake --build --preset default" >&2
    exit 1
  fi
  local log
  log="$(mktemp)"
  if ! cmake --build "$build" --target "$target" >"$log" 2>&1; then
    echo "$(basename "$wrapper"): the tool could not be brought up to date:" >&2
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  exec "$build/bin/$binary" "$@"
}
