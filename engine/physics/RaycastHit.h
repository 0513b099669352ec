#pragma once

#include "engine/core/Math.h"

namespace engine {

class Component;
class Node;

// The first thing a ray or line met.
struct RaycastHit {
    Node* node = nullptr;
    Component* collider = nullptr; // the collider or character controller that was hit
    vec3 point{0};                 // world space
    vec3 normal{0};                // the surface's, facing the ray
    float distance = 0;            // from the ray's origin
};

} // namespace engine
