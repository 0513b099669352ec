/*
 * Reads one input source out of a frame's snapshot, either as a number or as pressed or not. held
 * builds on value, so both share the same range checks, and an index outside its set reads as at
 * rest.
 */
#include "engine/input/DeviceState.h"

#include <cmath>

namespace engine {
namespace {

float outsideDeadZone(float v, float deadZone) {
    const float magnitude = std::fabs(v);
    // A dead zone of 1 or more silences the axis and also keeps the division below from dividing
    // by zero.
    if (magnitude <= deadZone || deadZone >= 1) {
        return 0;
    }
    // With a dead zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -1 still gives
    // -1.
    const float scaled = std::fmin((magnitude - deadZone) / (1 - deadZone), 1.0f);
    return v < 0 ? -scaled : scaled;
}

} // namespace

float DeviceState::value(const InputSource& source, float deadZone) const {
    using D = InputSource::Device;
    switch (source.device) {
    case D::Key:
        return source.index < kKeyCount && keys[source.index] ? 1.0f : 0.0f;
    case D::MouseButton:
        return source.index < kMouseButtonCount && mouseButtons[source.index] ? 1.0f : 0.0f;
    case D::ControllerButton:
        return source.index < kControllerButtonCount && controllerButtons[source.index] ? 1.0f
                                                                                        : 0.0f;
    case D::ControllerAxis:
        return source.index < kControllerAxisCount
                   ? outsideDeadZone(controllerAxes[source.index], deadZone)
                   : 0.0f;
    case D::MouseMotionX:
        return motion.x;
    case D::MouseMotionY:
        return motion.y;
    case D::ScrollX:
        return scroll.x;
    case D::ScrollY:
        return scroll.y;
    }
    return 0;
}

bool DeviceState::held(const InputSource& source, float threshold) const {
    if (source.isDigital()) {
        return value(source, 0) > 0;
    }
    // The dead zone is 0 here so that the threshold applies to the stick's real travel.
    return value(source, 0) > threshold;
}

} // namespace engine
