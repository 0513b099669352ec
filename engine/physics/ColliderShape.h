#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// What a collider is, in its node's own space and before the node's scale: the physics world
// builds its shapes from this, and rebuilds them when it changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    vec3 center{0};
    vec3 size{1};        // box: full edge lengths
    float radius = 0.5f; // sphere, capsule
    float height = 2;    // capsule: end to end, the caps included
    int axis = 1;        // capsule: 0 x, 1 y, 2 z
    std::string mesh;    // mesh: the asset path
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

} // namespace engine
