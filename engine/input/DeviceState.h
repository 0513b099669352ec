#pragma once

#include "engine/core/Math.h"
#include "engine/input/Controller.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"

#include <array>
#include <bitset>

namespace engine {

// What the keyboard, the mouse and the game controller report at one frame's sampling.
struct DeviceState {
    std::bitset<kKeyCount> keys;
    std::bitset<kMouseButtonCount> mouseButtons;
    std::bitset<kControllerButtonCount> controllerButtons;
    std::array<float, kControllerAxisCount> controllerAxes{};
    vec2 pointer{0}; // pixels from the bottom left of the window
    vec2 motion{0};  // this frame's mouse motion, pixels
    vec2 scroll{0};  // this frame's wheel scroll, notches

    // A source as a number: 1 or 0 for keys and buttons; a stick beyond `deadZone`, rescaled
    // so that it still reaches 1 at full travel; motion and scroll as they are.
    float value(const InputSource& source, float deadZone) const;
    // A source as pressed or not: keys and buttons as they are, axes above `threshold`.
    bool held(const InputSource& source, float threshold) const;
};

} // namespace engine
