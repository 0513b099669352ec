/*
 * Checks the triangles that colliders append for a navigation bake. Static colliders must give
 * world-space triangles that face outwards, while a trigger and a collider under a rigid body must
 * give none. The tests call appendTriangles directly, with no simulation step between, and
 * expectClosedOutwards judges the winding.
 */
#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using ColliderGeometryTest = PhysicsFixture;

// The navigation bake takes a triangle as walkable by the way it faces: every one must face out.
void expectClosedOutwards(const std::vector<vec3>& vertices, const std::vector<int>& indices,
                          const vec3& center) {
    // An empty list would otherwise pass, as the loop would have nothing to look at.
    ASSERT_FALSE(indices.empty());
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const vec3 a = vertices[static_cast<std::size_t>(indices[i])];
        const vec3 b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const vec3 c = vertices[static_cast<std::size_t>(indices[i + 2])];
        const vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-6f) {
            continue; // the poles of a rounded shape
        }
        // For a convex shape around its center, the way from the center to a triangle's middle
        // points outwards, so a positive product means the winding does too.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - center), 0) << "triangle " << i / 3;
    }
}

TEST_F(ColliderGeometryTest, StaticCollidersGiveTheBakeTheirTrianglesFacingOut) {
    Node& wall = box("wall", {5, 1, 0}, {2, 2, 4});
    wall.setRotation(quatFromEuler({0, 30, 0}));
    wall.setLocalScale({1, 2, 1});
    std::vector<vec3> vertices;
    std::vector<int> indices;
    wall.getComponent<BoxCollider>()->appendTriangles(vertices, indices);
    EXPECT_EQ(indices.size(), 36u);
    expectClosedOutwards(vertices, indices, wall.position());
    float top = -1e9f;
    for (const vec3& v : vertices) {
        top = std::max(top, v.y);
    }
    // Height 2 scaled by 2 reaches 2 above the center at y = 1; the turn about y doesn't change
    // that.
    EXPECT_NEAR(top, 3.0f, 1e-4f) << "scaled";

    Node& pillar = inactive("pillar", {0, 0, 0});
    auto& capsule = pillar.addComponent<CapsuleCollider>();
    capsule.direction = 0;
    pillar.setActive(true);
    vertices.clear();
    indices.clear();
    capsule.appendTriangles(vertices, indices);
    expectClosedOutwards(vertices, indices, pillar.position());
}

TEST_F(ColliderGeometryTest, TriggersAndBodiesAreNotGround) {
    std::vector<vec3> vertices;
    std::vector<int> indices;
    trigger("zone", {0, 0, 0}, {1, 1, 1})
        .getComponent<BoxCollider>()
        ->appendTriangles(vertices, indices);
    ball("ball", {0, 3, 0}).getComponent<SphereCollider>()->appendTriangles(vertices, indices);
    EXPECT_TRUE(indices.empty());
}

} // namespace
} // namespace physicstest
