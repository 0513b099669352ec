/*
 * Checks what a bake makes of a scene: which surfaces become walkable, which settings are used and
 * which geometry is left out. Tests build a level from boxes, bake it and then probe the result
 * with samplePosition, which gives the nearest mesh point within a radius or reports that there is
 * none. Positions are compared with tolerances, because the mesh is built from voxels and only
 * approximates the boxes. Nothing is found before a bake has succeeded, so the result of bake() is
 * checked first.
 */
#include "tests/engine/navigation/NavFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace navtest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 40 x 40 m floor (top at 0, edges at +-20) with a low pad of area 3 on it and a block that
// is not walkable.
struct SampleLevel : NavLevel {
    SampleLevel() {
        floor();
        box("Pad", vec3(10, 0.1f, 10), vec3(6, 0.2f, 6), 3);
        box("Block", vec3(-10, 1.5f, -10), vec3(6, 3, 6), -1);
        // Kept for the test to assert, because gtest's fatal assertions cannot be used in a
        // constructor.
        baked = nav.bake();
    }
    bool baked = false;
};

struct SampleCase {
    const char* label;
    vec3 point;
    float maxDistance;
    // One bit for each area: 1 << 3 admits only the pad's area 3, and 1 << 0 only the floor's area
    // 0.
    int areaMask;
    // The point expected, or none; checked within 0.15 m across and 0.35 m up and down (the
    // mesh follows the ground to within a voxel or two).
    std::optional<vec3> expected;
    int area = 0;
};

TEST(NavMeshBake, SamplePositionFindsTheNearestPointWithinTheRadius) {
    SampleLevel level;
    ASSERT_TRUE(level.baked);
    // The radius decides most rows. From x = 21 the eroded edge at 19.5 is 1.5 m away and within
    // 3, while from x = 40 it is 20.5 m away and beyond 5. The pad covers x from 7 to 13, so from
    // its middle the plain floor is 3 m off and a mask without area 3 finds nothing within 1 m; at
    // x = 6 the floor is right below.
    const SampleCase cases[] = {
        {"on the floor", vec3(0, 0.3f, 0), 1, kAllNavAreas, vec3(0, 0, 0)},
        {"above the floor, beyond the radius", vec3(0, 3, 0), 1, kAllNavAreas, std::nullopt},
        {"above the floor, within the radius", vec3(0, 3, 0), 5, kAllNavAreas, vec3(0, 0, 0)},
        // The edge is eroded by the agent radius (0.5 m).
        {"beside the level, within reach", vec3(21, 0, 0), 3, kAllNavAreas, vec3(19.5f, 0, 0)},
        {"far beside the level", vec3(40, 0, 0), 5, kAllNavAreas, std::nullopt},
        {"on top of the block that is not walkable", vec3(-10, 3, -10), 2, kAllNavAreas,
         std::nullopt},
        {"on the pad", vec3(10, 0.5f, 10), 1, kAllNavAreas, vec3(10, 0.2f, 10), 3},
        {"on the pad, its area only", vec3(10, 0.5f, 10), 1, 1 << 3, vec3(10, 0.2f, 10), 3},
        {"on the pad, other areas only", vec3(10, 0.5f, 10), 1, 1 << 0, std::nullopt},
        {"beside the pad, other areas only", vec3(6, 0.5f, 10), 1, 1 << 0, vec3(6, 0, 10)},
        {"a NaN point", vec3(kNaN, 0, 0), 5, kAllNavAreas, std::nullopt},
        {"an infinite point", vec3(0, -kInf, 0), 5, kAllNavAreas, std::nullopt},
        {"an infinite radius", vec3(0, 0, 0), kInf, kAllNavAreas, std::nullopt},
        {"a negative radius", vec3(0, 0, 0), -1, kAllNavAreas, std::nullopt},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.label);
        NavMeshHit hit;
        const bool found = level.nav.samplePosition(c.point, c.maxDistance, c.areaMask, hit);
        // Fatal, because the expected point is dereferenced below and may only be read when there
        // is one.
        ASSERT_EQ(found, c.expected.has_value());
        EXPECT_EQ(hit.hit, found);
        if (found) {
            EXPECT_LT(flatDistance(hit.position, *c.expected), 0.15f);
            EXPECT_NEAR(hit.position.y, c.expected->y, 0.35f);
            // The distance is measured in all three dimensions from the point asked for, height
            // included, and it is this length that the radius limits.
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-3f);
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_EQ(hit.area, c.area);
        }
    }
}

struct SlopeCase {
    float degrees;
    // A NavMeshSettings in the scene with this slope and climb, or the defaults (45, 0.4).
    std::optional<vec2> maxSlopeAndClimb;
    bool walkable;
};

TEST(NavMeshBake, RampsSteeperThanTheMaximumSlopeAreNotWalkable) {
    const SlopeCase cases[] = {{30, std::nullopt, true},
                               {50, std::nullopt, false},
                               {30, vec2(20, 0.4f), false},
                               // Steep ramps also need the climb to step from cell to cell.
                               {50, vec2(60, 0.4f), false},
                               {50, vec2(60, 1.0f), true}};
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, limit "
                                        << c.maxSlopeAndClimb.value_or(vec2(45, 0.4f)).x);
        NavLevel level;
        // The ramp is the only geometry, so when it is too steep nothing walkable is left. The
        // bake then returns false, there is no mesh and the sample at the ramp's middle finds
        // nothing.
        Node& ramp = level.box("Ramp", vec3(0, 0, 0), vec3(12, 0.2f, 4));
        ramp.setEulerAngles(vec3(0, 0, c.degrees));
        if (c.maxSlopeAndClimb) {
            auto& settings = level.scene().createNode("Settings").addComponent<NavMeshSettings>();
            settings.maxSlope = c.maxSlopeAndClimb->x;
            settings.maxClimb = c.maxSlopeAndClimb->y;
        }
        EXPECT_EQ(level.nav.bake(), c.walkable);
        EXPECT_EQ(level.nav.hasMesh(), c.walkable);
        NavMeshHit hit;
        EXPECT_EQ(level.nav.samplePosition(vec3(0, 0.5f, 0), 1, kAllNavAreas, hit), c.walkable);
    }
}

TEST(NavMeshBake, TakesItsSettingsFromTheScene) {
    NavLevel level;
    level.floor();
    auto& settings = level.scene().createNode("Navigation").addComponent<NavMeshSettings>();
    settings.agentRadius = 1.5f;
    settings.cellSize = -1; // out of range: the default is used, with a warning
    ASSERT_TRUE(level.nav.bake());
    // One bad value falls back to its default by itself; the radius set beside it is still used.
    EXPECT_EQ(level.nav.bakeSettings().agentRadius, 1.5f);
    EXPECT_EQ(level.nav.bakeSettings().cellSize, NavMeshBakeSettings{}.cellSize);
    EXPECT_TRUE(level.logContains("NavMeshSettings on Navigation: cellSize -1 is out of range"));

    // The wider agent keeps farther from the edge.
    NavMeshHit hit;
    // The edge moves in to 20 - 1.5 = 18.5, which is 2.5 m from this point, so the radius of 4
    // reaches it.
    ASSERT_TRUE(level.nav.samplePosition(vec3(21, 0, 0), 4, kAllNavAreas, hit));
    EXPECT_NEAR(hit.position.x, 18.5f, 0.15f);
}

TEST(NavMeshBake, OnlyEnabledGeometryOnActiveNodesIsBaked) {
    NavLevel level;
    level.floor();
    // Both boxes have their tops at y = 0 and start 25 m beyond the floor's edge. A sample of
    // radius 1 at their centres can therefore not hit the floor by mistake: a hit would mean that
    // the box itself was baked.
    level.box("Hidden", vec3(50, -0.5f, 0), vec3(10, 1, 10)).setActive(false);
    level.box("Disabled", vec3(0, -0.5f, 50), vec3(10, 1, 10))
        .getComponent<NavMeshBox>()
        ->setEnabled(false);
    ASSERT_TRUE(level.nav.bake());
    NavMeshHit hit;
    EXPECT_TRUE(level.nav.samplePosition(vec3(0, 0, 0), 1, kAllNavAreas, hit));
    EXPECT_FALSE(level.nav.samplePosition(vec3(50, 0, 0), 1, kAllNavAreas, hit));
    EXPECT_FALSE(level.nav.samplePosition(vec3(0, 0, 50), 1, kAllNavAreas, hit));
}

TEST(NavMeshBake, ASceneWithoutGeometryHasNoMeshAndItsAgentsStandStill) {
    NavLevel level;
    NavAgent& agent = level.agent("Walker", vec3(1, 0, 2));
    EXPECT_FALSE(level.nav.bake());
    EXPECT_FALSE(level.nav.hasMesh());
    EXPECT_TRUE(level.logContains("the scene has no static geometry"));
    // Stepping without a mesh must be harmless to the agent: it stays off the mesh, refuses a
    // destination and keeps its exact position.
    level.step(10);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination(vec3(5, 0, 5)));
    EXPECT_EQ(agent.node().position(), vec3(1, 0, 2));
    NavMeshHit hit;
    EXPECT_FALSE(level.nav.samplePosition(vec3(0), 10, kAllNavAreas, hit));
}

} // namespace
} // namespace navtest
