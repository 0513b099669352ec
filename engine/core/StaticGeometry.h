#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// What the navigation mesh is baked from: geometry that never moves (static colliders, level
// meshes). A component that is such geometry also derives from this.
class StaticGeometry {
public:
    virtual ~StaticGeometry() = default;
    // Appends this geometry's triangles in world space: three indices into `vertices` each.
    virtual void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const = 0;
    // The navigation area its walkable surfaces belong to (0: the ordinary walkable area).
    virtual int navigationArea() const { return 0; }
};

} // namespace engine
