#!/usr/bin/env bash
# The art and sound generators draw the same bytes on every run, and what is in content/ is
# what they draw: run each twice into scratch folders and compare.
set -euo pipefail
root="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sheets="body_elinianF.png body_skeleton.png outfit_armorIron.png hair_longHair.png
        facialHair_beard.png headwear_hatGreen.png weapon_AxeIron.png shield_ShieldSteel.png"
# The runs are independent, so they go side by side; each must succeed.
pids=()
for run in a b; do
    # shellcheck disable=SC2086
    python3 "$root/tools/art/make_npc_sprites.py" --out "$scratch/npc_$run" $sheets >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_sounds.py" --out "$scratch/sounds_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_portrait.py" --out "$scratch/portrait_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_item_icons.py" --out "$scratch/items_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_menu_art.py" --out "$scratch/menu_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_chapter_pictures.py" --out "$scratch/chapters_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_music.py" --out "$scratch/music_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_loading_art.py" --out "$scratch/loading_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_door_art.py" --out "$scratch/doors_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_hud_art.py" --out "$scratch/hud_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_quest_art.py" --out "$scratch/quests_$run" >/dev/null &
    pids+=($!)
    python3 "$root/tools/art/make_fire_art.py" --out "$scratch/fire_$run" >/dev/null &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid"
done
status=0
for file in $sheets figures.json; do
    cmp "$scratch/npc_a/$file" "$scratch/npc_b/$file" || status=1
    cmp "$scratch/npc_a/$file" "$root/content/sprites/npc/$file" || status=1
done
# Each file of run a matches run b and the committed one.
same_as_committed() {
    local run="$1" committed="$2" file
    for file in "$scratch/${run}_a"/*; do
        cmp "$file" "$scratch/${run}_b/$(basename "$file")" || status=1
        cmp "$file" "$committed/$(basename "$file")" || status=1
    done
}
same_as_committed sounds "$root/content/sounds"
same_as_committed portrait "$root/content/sprites/portrait"
same_as_committed items "$root/content/sprites/items"
same_as_committed menu "$root/content/sprites/menu"
same_as_committed chapters "$root/content/sprites/armoury"
same_as_committed music "$root/content/sounds/music"
same_as_committed loading "$root/content/sprites/loading"
same_as_committed doors "$root/content/textures"
same_as_committed hud "$root/content/sprites"
same_as_committed quests "$root/content/sprites/quests"
same_as_committed fire "$root/content/textures/fire"
exit $status
