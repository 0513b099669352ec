/*
 * Lists the player's movement modes and gives each a text name for lookup by reflection.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// How the player moves this frame; the animation and combat read it.
enum class MovingSpeedState : int {
    Standing = 0,
    Jumping = 1,
    Walking = 2,
    Running = 3,
    OnHorse = 4,
    // FirstPersonPlayer::update() does not set this one; in water it leaves the state as it was.
    Swimming = 5,
    Dazed = 6,
};

// The table is written by hand, so a new mode needs its entry here as well as in the enum.
constexpr auto enumNames(MovingSpeedState) {
    return engine::enumNameTable<MovingSpeedState>({{"Standing", MovingSpeedState::Standing},
                                                    {"Jumping", MovingSpeedState::Jumping},
                                                    {"Walking", MovingSpeedState::Walking},
                                                    {"Running", MovingSpeedState::Running},
                                                    {"OnHorse", MovingSpeedState::OnHorse},
                                                    {"Swimming", MovingSpeedState::Swimming},
                                                    {"Dazed", MovingSpeedState::Dazed}});
}

} // namespace game
