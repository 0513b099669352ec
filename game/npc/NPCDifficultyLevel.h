#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// How hard an NPC is: its health, the damage it deals and its timings follow it.
enum class NPCDifficultyLevel : int {
    SuperEasy = 0,
    VeryEasy = 1,
    Easy = 2,
    Medium = 3,
    Hard = 4,
    Deadly = 5,
};

constexpr auto enumNames(NPCDifficultyLevel) {
    return engine::enumNameTable<NPCDifficultyLevel>({{"SuperEasy", NPCDifficultyLevel::SuperEasy},
                                                      {"VeryEasy", NPCDifficultyLevel::VeryEasy},
                                                      {"Easy", NPCDifficultyLevel::Easy},
                                                      {"Medium", NPCDifficultyLevel::Medium},
                                                      {"Hard", NPCDifficultyLevel::Hard},
                                                      {"Deadly", NPCDifficultyLevel::Deadly}});
}

} // namespace game
