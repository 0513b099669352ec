#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// The scene-wide game state: it picks the music and some NPC choices.
enum class PlayerState : int {
    Exploring = 0,
    Dungeoning = 1,
    Fighting = 2,
    SpecialEvent = 3,
    MainMenu = 4,
};

constexpr auto enumNames(PlayerState) {
    return engine::enumNameTable<PlayerState>({{"Exploring", PlayerState::Exploring},
                                               {"Dungeoning", PlayerState::Dungeoning},
                                               {"Fighting", PlayerState::Fighting},
                                               {"SpecialEvent", PlayerState::SpecialEvent},
                                               {"MainMenu", PlayerState::MainMenu}});
}

} // namespace game
