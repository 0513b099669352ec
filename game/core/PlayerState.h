#pragma once

namespace game {

// The scene-wide game state: it picks the music and some NPC choices.
enum class PlayerState : int {
    Exploring = 0,
    Dungeoning = 1,
    Fighting = 2,
    SpecialEvent = 3,
    MainMenu = 4,
};

} // namespace game
