/*
 * Holds the screen size at one pixel or more a side, and answers for an engine without a Screen
 * service with 1280 by 720 and touch controls off.
 */
#include "engine/graphics/Screen.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void Screen::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

vec2 Screen::sizeOf(const Engine& engine) {
    if (const Screen* screen = engine.service<Screen>()) {
        return screen->size();
    }
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

bool Screen::touchControlsOf(const Engine& engine) {
    const Screen* screen = engine.service<Screen>();
    return screen && screen->touchControls();
}

} // namespace engine
