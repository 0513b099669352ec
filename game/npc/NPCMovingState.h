#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Whether an NPC walks; it drives the walk animation.
enum class NPCMovingState : int {
    Idle = 0,
    Moving = 1,
};

constexpr auto enumNames(NPCMovingState) {
    return engine::enumNameTable<NPCMovingState>(
        {{"Idle", NPCMovingState::Idle}, {"Moving", NPCMovingState::Moving}});
}

} // namespace game
