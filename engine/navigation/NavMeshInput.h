#pragma once

#include "engine/navigation/NavMeshBakeSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;
class StaticGeometry;

// The triangles a navigation mesh is baked from, gathered from every enabled StaticGeometry
// component on an active node, with each triangle's navigation area. Internal to navigation.
struct NavMeshInput {
    std::vector<float> vertices; // x, y, z per vertex, world space
    std::vector<int> triangles;  // three vertex indices per triangle
    // Per triangle: the navigation area 0..15, or kNotWalkable.
    std::vector<signed char> areas;
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};

    // The triangles of each StaticGeometry component (whose triangles were all good), in order.
    struct Piece {
        int firstTriangle = 0;
        int triangleCount = 0;
    };
    std::vector<Piece> pieces;

    // A piece that is closed and convex (a box, a rock's collider) is solid: the space inside
    // it is filled when baking, so no walkable floor is left within it. Its faces as planes
    // a x + b y + c z + d = 0 with the inside where the sum is negative.
    struct Solid {
        std::vector<float> planes; // a, b, c, d per face
        float boundsMin[3] = {0, 0, 0};
        float boundsMax[3] = {0, 0, 0};
    };
    std::vector<Solid> findSolids() const;

    static constexpr signed char kNotWalkable = -1;
    static constexpr int kAreaCount = 16;

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // The cache key: a hash of the geometry, the areas and the settings (and the format of the
    // baked data, so that a new version of the baker never reads an old bake).
    std::uint64_t key(const NavMeshBakeSettings& settings) const;

    // Gathers the scene's static geometry. Triangles with a non-finite corner or an index out
    // of range are left out, and areas out of 0..15 read as 0, each with a line in `faults`.
    static NavMeshInput fromScene(const Scene& scene, std::vector<std::string>& faults);
    // The same for nodes not yet in the scene (a scene staged in the background), taking the
    // nodes that will be active once they are.
    static NavMeshInput fromNodes(const std::vector<const Node*>& roots,
                                  std::vector<std::string>& faults);

private:
    static NavMeshInput fromGeometry(const std::vector<const StaticGeometry*>& found,
                                     std::vector<std::string>& faults);
};

} // namespace engine
