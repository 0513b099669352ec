/*
 * Turns collider shapes into triangles appended to the caller's vertex and index lists. The
 * shape's kind picks the builder: boxes get eight corners, while spheres and capsules share one
 * ring-based builder. Points are laid out around the shape's centre in the node's space, then
 * passed through the node's transform. Mesh shapes add nothing.
 */
#include "engine/physics/ColliderGeometry.h"

#include "engine/core/Node.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

void appendBox(const ColliderShape& shape, const Node& node, std::vector<vec3>& vertices,
               std::vector<int>& indices) {
    // The lists may already hold other shapes, so each index is shifted by the vertices present
    // before this one.
    const int base = static_cast<int>(vertices.size());
    const vec3 half = shape.size * 0.5f;
    // The bits of i pick the corner's signs: 5 is binary 101, so +x, -y, +z. The face table relies
    // on this order.
    for (int i = 0; i < 8; ++i) {
        const vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z);
        vertices.push_back(node.transformPoint(shape.center + corner));
    }
    // Two triangles a face, wound outwards.
    constexpr std::array<int, 36> faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                           2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (const int f : faces) {
        indices.push_back(base + f);
    }
}

// A sphere split at its equator, the halves `halfLength` apart along `axis`: a capsule, or a
// sphere when halfLength is 0.
void appendRounded(const ColliderShape& shape, float radius, float halfLength, int axis,
                   const Node& node, std::vector<vec3>& vertices, std::vector<int>& indices) {
    constexpr int kSegments = 8;
    // The equator appears twice so that rings 0 to 2 can move down the axis and 3 to 5 up it; the
    // strip between the two copies is the capsule's straight side.
    constexpr std::array<float, 6> kLatitudes = {-90, -45, 0, 0, 45, 90};
    const int base = static_cast<int>(vertices.size());
    for (std::size_t ring = 0; ring < kLatitudes.size(); ++ring) {
        const float lat = kLatitudes[ring] * std::numbers::pi_v<float> / 180;
        const float offset = ring < 3 ? -halfLength : halfLength;
        for (int s = 0; s < kSegments; ++s) {
            const float lon = static_cast<float>(s) * 2 * std::numbers::pi_v<float> / kSegments;
            // A frame with the axis as "up", turned cyclically so that it stays right-handed
            // and the triangles keep facing out.
            const float along = radius * std::sin(lat) + offset;
            const float a = radius * std::cos(lat) * std::cos(lon);
            const float b = radius * std::cos(lat) * std::sin(lon);
            vec3 p;
            // With axis 1, a goes to x and b to z; with axis 0, a goes to z and b to y.
            p[axis] = along;
            p[(axis + 2) % 3] = a;
            p[(axis + 1) % 3] = b;
            vertices.push_back(node.transformPoint(shape.center + p));
        }
    }
    for (int ring = 0; ring + 1 < static_cast<int>(kLatitudes.size()); ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            const int a = base + ring * kSegments + s;
            // The modulo closes the ring: segment 7 joins back to segment 0.
            const int b = base + ring * kSegments + (s + 1) % kSegments;
            const int c = a + kSegments;
            const int d = b + kSegments;
            // At the poles a ring shrinks to a point, so one triangle of each pair there has
            // practically no area; so do both in a sphere's middle strip.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

} // namespace

void appendShapeTriangles(const ColliderShape& shape, const Node& node, std::vector<vec3>& vertices,
                          std::vector<int>& indices) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        appendBox(shape, node, vertices, indices);
        break;
    case ColliderShape::Kind::Sphere:
        appendRounded(shape, shape.radius, 0, 1, node, vertices, indices);
        break;
    case ColliderShape::Kind::Capsule:
        // Height includes the caps: height 2 with radius 0.5 leaves 0.5 each way. A height below
        // twice the radius gives 0, a ball.
        appendRounded(shape, shape.radius, std::max(0.0f, shape.height * 0.5f - shape.radius),
                      shape.axis, node, vertices, indices);
        break;
    case ColliderShape::Kind::Mesh:
        break;
    }
}

} // namespace engine
