# What the arena's timeline tests share; sourced after common.sh. The run is on the game's
# default seed unless ARENA_SEED=N names another.
seed=()
[ -z "${ARENA_SEED:-}" ] || seed=(--seed "$ARENA_SEED")
sentry="[Enemies]/BanditSentry"
weapon="[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO:WeaponMeleeAnimate"

# Plays the arena headless by content/input/TIMELINE for FRAMES frames, the remaining arguments
# being its probes, into "$work/probe"; fails when the run logs more than information.
arena_run() {
  local timeline="$1" frames="$2"
  shift 2
  "$game" --headless --content "$src/content" --user-data "$work/user" --scene arena \
    --frames "$frames" "${seed[@]}" --input-script "$src/content/input/$timeline" "$@" \
    >"$work/probe"
  local log="$work/user/state/game.log"
  if grep -v '^\[info\]' "$log" | grep -q .; then
    fail "the run logged more than information: $(grep -v '^\[info\]' "$log")"
  fi
}
