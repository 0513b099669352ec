#pragma once

#include "engine/core/Math.h"

namespace engine {
class Settings;
struct TouchpadState;
} // namespace engine

namespace game {

// The player's look settings: how fast the mouse and the right stick turn the view, and whether
// each tilts it the other way up. Both views turn by them; a finger on the touch pad keeps the
// view's own degrees per unit.
struct LookSensitivity {
    // Degrees per 1,000 px of mouse travel, and per second of the right stick held fully over.
    // 120 sits in the middle of what first-person games ship (about 90 to 150): a third of a
    // turn for a comfortable sweep of the hand. The stick gives the same 120 degrees a second,
    // so a full tilt feels like that sweep made in a second, and a quarter turn takes under one.
    static constexpr float kDefaultMouseDegrees = 120;
    static constexpr float kDefaultStickDegrees = 120;
    // The controls screen's ranges.
    static constexpr float kLeastDegrees = 20;
    static constexpr float kMostDegrees = 400;

    float mouseDegrees = kDefaultMouseDegrees;
    float stickDegrees = kDefaultStickDegrees;
    bool mouseInvert = false;
    bool stickInvert = false;

    // As stored; 0 or absent is the default.
    static LookSensitivity stored(const engine::Settings& settings);

    // The turn of one frame in degrees (x to the right, y up) from a touch-pad reading: the
    // finger's part at the view's own degrees per unit, the mouse's and the stick's at the
    // player's sensitivity and inversion.
    engine::vec2 turn(const engine::TouchpadState& pad, engine::vec2 degreesPerUnit) const;
};

} // namespace game
