#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine {

// Which lights are drawn when there are more than the renderer can draw at once: directional
// lights first (they light everything), then the nearest to the eye; ties keep scene order.
class LightChoice {
public:
    struct Candidate {
        vec3 position;
        bool directional;
    };
    // Indices into `candidates`, at most `count`.
    static std::vector<std::size_t> nearest(const std::vector<Candidate>& candidates,
                                            const vec3& eye, std::size_t count);
};

} // namespace engine
