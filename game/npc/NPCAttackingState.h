#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// How an NPC is attacking, if at all; it drives the attack animation. Magic is never chosen.
enum class NPCAttackingState : int {
    Idle = 0,
    Melee = 1,
    Ranged = 2,
    Magic = 3,
};

constexpr auto enumNames(NPCAttackingState) {
    return engine::enumNameTable<NPCAttackingState>({{"Idle", NPCAttackingState::Idle},
                                                     {"Melee", NPCAttackingState::Melee},
                                                     {"Ranged", NPCAttackingState::Ranged},
                                                     {"Magic", NPCAttackingState::Magic}});
}

} // namespace game
