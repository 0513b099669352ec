#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Whether an NPC last moved forth or back, as seen from its own frame.
enum class NPCDirectionBF : int {
    Forth = 0,
    Back = 1,
};

constexpr auto enumNames(NPCDirectionBF) {
    return engine::enumNameTable<NPCDirectionBF>(
        {{"Forth", NPCDirectionBF::Forth}, {"Back", NPCDirectionBF::Back}});
}

} // namespace game
