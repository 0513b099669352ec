/*
 * Names an NPC's four stances towards the player and pairs each one with its name as text.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// An NPC's attitude towards the player.
enum class NPCDisposition : int {
    Neutral = 0,
    Hostile = 1,
    Friendly = 2,
    Ally = 3,
};

// The parameter only picks this overload by type; its value is not read.
constexpr auto enumNames(NPCDisposition) {
    return engine::enumNameTable<NPCDisposition>({{"Neutral", NPCDisposition::Neutral},
                                                  {"Hostile", NPCDisposition::Hostile},
                                                  {"Friendly", NPCDisposition::Friendly},
                                                  {"Ally", NPCDisposition::Ally}});
}

} // namespace game
