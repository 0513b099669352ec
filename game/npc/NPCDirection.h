#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Which way an NPC last slid sideways, as seen from its own frame.
enum class NPCDirection : int {
    Right = 0,
    Left = 1,
};

constexpr auto enumNames(NPCDirection) {
    return engine::enumNameTable<NPCDirection>(
        {{"Right", NPCDirection::Right}, {"Left", NPCDirection::Left}});
}

} // namespace game
