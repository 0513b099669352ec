/*
 * Loads the player's look settings and turns one touch-pad reading into degrees, weighting finger,
 * mouse and stick separately before adding them up.
 */
#include "game/player/LookSensitivity.h"

#include "engine/input/TouchControls.h"
#include "engine/settings/Settings.h"
#include "game/core/StoredKeys.h"

namespace game {
namespace {

// The shipped bindings (content/input/bindings.json) give the touch pad 0.01 units per pixel
// of mouse motion and 10 units per second of the right stick held over.
constexpr float kMouseUnitsPer1000Px = 10;
constexpr float kStickUnitsPerSecond = 10;

// Zero and negative values both fall back, so a setting that was never stored behaves like the
// default.
float orDefault(float stored, float fallback) {
    return stored > 0 ? stored : fallback;
}

} // namespace

LookSensitivity LookSensitivity::stored(const engine::Settings& settings) {
    LookSensitivity s;
    s.mouseDegrees = orDefault(settings.getFloat(keys::kMouseSensitivity), kDefaultMouseDegrees);
    s.stickDegrees = orDefault(settings.getFloat(keys::kStickSensitivity), kDefaultStickDegrees);
    s.mouseInvert = settings.getInt(keys::kMouseInvert) == 1;
    s.stickInvert = settings.getInt(keys::kStickInvert) == 1;
    return s;
}

engine::vec2 LookSensitivity::turn(const engine::TouchpadState& pad,
                                   engine::vec2 degreesPerUnit) const {
    // The pad's totals include mouse and stick, so both are taken out here; otherwise they would
    // count twice.
    const engine::vec2 finger =
        engine::vec2(pad.horizontal, pad.vertical) - pad.mouse - pad.controller;
    // At 120 degrees this is 12 per unit; 100 px of mouse travel make 1 unit and so turn 12
    // degrees.
    const float mouse = mouseDegrees / kMouseUnitsPer1000Px;
    const float stick = stickDegrees / kStickUnitsPerSecond;
    const engine::vec2 mouseTurn = pad.mouse * engine::vec2(mouse, mouseInvert ? -mouse : mouse);
    const engine::vec2 stickTurn =
        pad.controller * engine::vec2(stick, stickInvert ? -stick : stick);
    return finger * degreesPerUnit + mouseTurn + stickTurn;
}

} // namespace game
