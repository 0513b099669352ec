#pragma once

#include "engine/core/Math.h"

namespace engine {

// The answer of a navigation mesh query: the point found on the mesh, how far it lies from the
// point asked about, and its navigation area.
struct NavMeshHit {
    vec3 position{0};
    float distance = 0;
    int area = 0;
    bool hit = false;
};

// An area mask with every navigation area in it (bit i stands for area i).
inline constexpr int kAllNavAreas = -1;

} // namespace engine
