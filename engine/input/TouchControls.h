#pragma once

namespace engine {

// The on-screen joystick of the touch-controls kit as read in one frame. Each axis runs -1..1
// (right and up positive); it is active while a finger holds it or a bound key, button or stick
// drives it.
struct JoystickState {
    float horizontal = 0;
    float vertical = 0;
    bool isActive = false;
};

// A touch pad of the kit: how far it was dragged in this frame (the next frame starts from
// zero), right and up positive.
struct TouchpadState {
    float horizontal = 0;
    float vertical = 0;
};

} // namespace engine
