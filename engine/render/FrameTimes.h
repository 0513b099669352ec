#pragma once

#include <cstddef>

namespace engine {

// How long the last frame took, in seconds, and what it drew: the frame-time overlay shows
// these, and tests and benchmarks read them.
struct FrameTimes {
    double frame = 0;      // from one frame's start to the next
    double simulation = 0; // input, physics, the components' steps, animation, sound
    double draw = 0;       // syncing the scene into the renderer and rendering it
};

struct DrawCounts {
    std::size_t nodes = 0;
    std::size_t meshes = 0;
    std::size_t sprites = 0;
    std::size_t particles = 0;
    std::size_t widgets = 0;
    int lights = 0;
    int cameras = 0;
    std::size_t agents = 0;
};

} // namespace engine
