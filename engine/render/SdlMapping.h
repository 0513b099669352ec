#pragma once

#include "engine/input/Controller.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"

#include <optional>

namespace engine {

// SDL's device codes as the game's: keys by their position (SDL scancodes, the USB usage
// numbers), game-controller buttons and axes by SDL's controller mapping, mouse buttons.
class SdlMapping {
public:
    static std::optional<Key> key(int scancode);
    static std::optional<int> controllerButton(int sdlButton);
    static std::optional<ControllerAxis> controllerAxis(int sdlAxis);
    // A raw axis reading (-32768..32767) as the game reads it: sticks -1..1 with up positive,
    // triggers 0..1.
    static float axisValue(ControllerAxis axis, int raw);
    static std::optional<MouseButton> mouseButton(int sdlButton);
};

} // namespace engine
