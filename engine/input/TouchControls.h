#pragma once

#include "engine/core/Math.h"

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
// zero), right and up positive. Of that, `mouse` came from the mouse and `controller` from the
// game controller as the bindings scale them; the rest is a finger's drag (and keys), so the
// game can turn the desktop's devices by the player's own sensitivity.
struct TouchpadState {
    float horizontal = 0;
    float vertical = 0;
    vec2 mouse{0};
    vec2 controller{0};
};

} // namespace engine
