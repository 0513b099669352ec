#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// What every part of the renderer needs to know about the frame being drawn.
struct FrameView {
    std::uint64_t frame = 0;
    // Where the player looks from (see CameraLayer::eyeCamera). Sprites turn to it and the
    // lights nearest to it are the ones drawn.
    vec3 eye{0};
    // Game seconds since the last frame, for the particles.
    float deltaTime = 0;
    // Real seconds since start, for blinking carets.
    float realTime = 0;
    vec2 screenSize{1280, 720};
};

} // namespace engine
