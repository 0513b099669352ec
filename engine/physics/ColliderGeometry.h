#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

#include <vector>

namespace engine {

class Node;

// A box, sphere or capsule as triangles in world space (spheres and capsules coarsely: enough
// to bake a navigation mesh around them). Mesh shapes are their mesh collider's business.
void appendShapeTriangles(const ColliderShape& shape, const Node& node, std::vector<vec3>& vertices,
                          std::vector<int>& indices);

} // namespace engine
