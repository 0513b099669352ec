#pragma once

namespace game {

// How the player moves this frame; the animation and combat read it.
enum class MovingSpeedState : int {
    Standing = 0,
    Jumping = 1,
    Walking = 2,
    Running = 3,
    OnHorse = 4,
    Swimming = 5,
    Dazed = 6,
};

} // namespace game
