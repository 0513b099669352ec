/*
 * Checks the world's queries: raycast, linecast and overlapSphere, with their distance limits,
 * layer masks and trigger option. Most tests share two walls, one behind the other along z, and
 * look along that axis. Nodes that are added or moved are followed by a physics step before the
 * next query, so that the world has taken up their poses.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace physicstest {
namespace {

// Both walls are 1 thick, so their near faces lie at z = 4.5 and z = 9.5. Only the near one is on
// layer 8, which lets a mask look past it.
struct RaycastTest : PhysicsFixture {
    Node& nearWall = box("near", {0, 1, 5}, {4, 4, 1}, 8);
    Node& farWall = box("far", {0, 1, 10}, {4, 4, 1});
    void SetUp() override { simulate(kStep); }
};

TEST_F(RaycastTest, TheFirstHitOnTheLayersOfTheMask) {
    // The direction has length 2 on purpose: the distance must still come back in world units, 4.5
    // and not 2.25.
    const auto first = world.raycast({0, 1, 0}, {0, 0, 2});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->node, &nearWall);
    EXPECT_EQ(first->collider, nearWall.getComponent<BoxCollider>());
    EXPECT_NEAR(first->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(first->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(first->normal.z, -1.0f, 1e-3f);

    const auto past =
        world.raycast({0, 1, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, allLayersExcept(8));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->node, &farWall);
    EXPECT_NEAR(past->distance, 9.5f, 1e-3f);

    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 0, 1}, 4.0f)) << "short of the wall";
    // Neither wall is on layer 3.
    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, layerBit(3)));
}

TEST_F(RaycastTest, ALinecastStopsAtTheWall) {
    const auto hit = world.linecast({0, 1, 0}, {0, 1, 20});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &nearWall);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    // This line ends at z = 4, half a unit short of the wall; the next has no length at all and
    // must simply find nothing.
    EXPECT_FALSE(world.linecast({0, 1, 0}, {0, 1, 4}));
    EXPECT_FALSE(world.linecast({0, 1, 0}, {0, 1, 0}));
}

TEST_F(RaycastTest, TriggersOnlyWhenAskedAndNeverWhatTheRayStartsIn) {
    trigger("zone", {0, 1, 2}, {2, 2, 1});
    simulate(kStep);
    EXPECT_EQ(world.raycast({0, 1, 0}, {0, 0, 1})->node, &nearWall);
    EXPECT_EQ(world.raycast({0, 1, 0}, {0, 0, 1}, 100, kAllLayers, true)->node->name(), "zone");
    // From inside the near wall the far one is the first thing in the way.
    EXPECT_EQ(world.raycast({0, 1, 5}, {0, 0, 1})->node, &farWall);
}

TEST_F(RaycastTest, AColliderFollowsItsMovedNode) {
    nearWall.setPosition({20, 1, 5});
    simulate(kStep);
    EXPECT_EQ(world.raycast({0, 1, 0}, {0, 0, 1})->node, &farWall);
    EXPECT_EQ(world.raycast({20, 1, 0}, {0, 0, 1})->node, &nearWall);
    // Scale and size are read again too.
    nearWall.setLocalScale({1, 1, 3});
    simulate(kStep);
    // A depth of 1 scaled by 3 reaches 1.5 towards the ray from z = 5, which leaves 3.5.
    EXPECT_NEAR(world.raycast({20, 1, 0}, {0, 0, 1})->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, OverlapSphereFindsWhatReachesIn) {
    // The sphere reaches z = 4.2 + 0.5 = 4.7, past the wall's face at 4.5, though its center is
    // outside. From z = 2 it would reach only 2.5.
    const auto found = world.overlapSphere({0, 1, 4.2f}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), nearWall.getComponent<BoxCollider>());
    EXPECT_TRUE(world.overlapSphere({0, 1, 4.2f}, 0.5f, allLayersExcept(8)).empty());
    EXPECT_TRUE(world.overlapSphere({0, 1, 2}, 0.5f).empty());
}

// A row of crates made in shuffled order, so that the broadphase holds them in no order of
// distance: every ray must still find the nearest one in its way, from either end and from
// inside the row.
TEST_F(RaycastTest, TheNearestOfARowWhateverTheOrderTheyWereMadeIn) {
    std::vector<int> order;
    for (int i = 1; i <= 40; ++i) {
        order.push_back(i);
    }
    // The seed is fixed so that a failure can be repeated.
    std::mt19937 shuffle(3);
    std::shuffle(order.begin(), order.end(), shuffle);
    for (int i : order) {
        box("crate" + std::to_string(i), {static_cast<float>(i) * 3, 20, 0}, {1, 1, 1});
        // These stand beside the row, their sides 3.5 away from the rays: more for the broadphase
        // to hold, but never a right answer.
        box("aside" + std::to_string(i), {static_cast<float>(i) * 3, 20, 4}, {1, 1, 1});
    }
    simulate(kStep);
    const struct {
        float fromX;
        float directionX;
        std::string nearest;
        float distance;
    } rays[] = {
        {0, 1, "crate1", 2.5f},
        {40, 1, "crate14", 1.5f},
        {40, -1, "crate13", 0.5f},
        {130, -1, "crate40", 9.5f},
    };
    // Crate i is centered at x = 3i and reaches 0.5 to each side. From x = 40 the next one
    // forwards is crate14, whose face is at 42 - 0.5 = 41.5, and the next one back is crate13,
    // with its face at 39 + 0.5 = 39.5.
    for (const auto& r : rays) {
        const auto hit = world.raycast({r.fromX, 20, 0}, {r.directionX, 0, 0});
        ASSERT_TRUE(hit.has_value()) << r.nearest;
        EXPECT_EQ(hit->node->name(), r.nearest);
        EXPECT_NEAR(hit->distance, r.distance, 1e-4f) << r.nearest;
    }
}

} // namespace
} // namespace physicstest
