/*
 * Exercises agents that walk on a baked navigation mesh: arriving, refusing or adjusting
 * destinations, stopping, being disabled or moved by hand, and growing in number. A test builds a
 * level from boxes, bakes it and steps one frame before it sends an agent off, because agents join
 * the mesh as frames are stepped. It then sets destinations, steps on and judges the agent by
 * position, velocity and remaining distance. Waiting goes through stepUntil, whose frame limit
 * turns an agent that never arrives into a failure instead of an endless loop.
 */
#include "tests/engine/navigation/NavFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace navtest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 40 x 40 m floor (edges at +-20) with, beside it, an island the floor does not reach; a
// block agents cannot walk on; and a tall crate whose top is walkable but out of reach.
struct Yard : NavLevel {
    // The island spans x from 30 to 40, which leaves a gap of 10 m to the floor. The block covers
    // x from -14 to -6 and z from 6 to 14; the crate covers x from 7 to 13 and z from -13 to -7,
    // with its top at y = 3. Area -1 is what makes a box unwalkable.
    Yard() {
        floor();
        floor(10, 10, vec3(35, 0, 0)).setName("Island");
        box("Block", vec3(-10, 2, 10), vec3(8, 4, 8), -1);
        box("Crate", vec3(10, 1.5f, -10), vec3(6, 3, 6));
    }
    // Steps even when the bake failed; the result is that of the bake alone.
    bool bakeAndStep() {
        const bool baked = nav.bake();
        step();
        return baked;
    }
};

bool standsStill(const NavAgent& agent) {
    return glm::length(agent.velocity()) < 0.05f;
}

// An agent without a path also reports a remaining distance of 0, so hasPath() is needed to tell
// arrival from having nowhere to go. The 1e-3 allows for rounding at the stopping distance.
bool arrived(const NavAgent& agent) {
    return !agent.pathPending() && agent.hasPath() &&
           agent.remainingDistance() <= agent.stoppingDistance + 1e-3f && standsStill(agent);
}

struct ArrivalCase {
    float stoppingDistance;
    bool autoBraking;
};

TEST(NavAgent, ReachesItsDestinationAndStopsWithinItsStoppingDistance) {
    for (const ArrivalCase& c :
         {ArrivalCase{0, true}, ArrivalCase{2, true}, ArrivalCase{2, false}}) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << c.stoppingDistance
                                        << (c.autoBraking ? ", braking" : ", no braking"));
        Yard yard;
        NavAgent& agent = yard.agent("Walker", vec3(-15, 0, -15));
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(yard.bakeAndStep());
        const vec3 goal(15, 0, 5);
        ASSERT_TRUE(agent.setDestination(goal));
        // The straight line is sqrt(30^2 + 20^2), about 36 m, so more than 30 must be left, and
        // this is known before any step.
        EXPECT_GT(agent.remainingDistance(), 30.0f);

        ASSERT_TRUE(yard.stepUntil([&] { return arrived(agent); }));
        // It stays there.
        yard.step(60);
        EXPECT_TRUE(arrived(agent));
        EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + 0.06f);
        EXPECT_LE(flatDistance(agent.node().position(), goal), c.stoppingDistance + 0.06f);
        // With a stopping distance of 2 at least 1.7 m must be left, so the agent may not creep on
        // to the goal. With 0 the bound is -0.3 and holds for any position.
        EXPECT_GE(flatDistance(agent.node().position(), goal), c.stoppingDistance - 0.3f);
        EXPECT_NEAR(agent.node().position().y, 0, 0.35f);
        EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    }
}

TEST(NavAgent, WalksAroundWhatBlocksTheWay) {
    NavLevel level;
    level.floor();
    // The wall spans z from -12 to 12 on a floor that ends at +-20, which leaves a way round at
    // both ends.
    level.box("Wall", vec3(0, 1.5f, 0), vec3(2, 3, 24), -1);
    NavAgent& agent = level.agent("Walker", vec3(-8, 0, 0));
    agent.radius = 0.4f;
    ASSERT_TRUE(level.nav.bake());
    level.step();
    ASSERT_TRUE(agent.setDestination(vec3(8, 0, 0)));
    level.step(2);
    // Round either end of the wall: about 2 x sqrt(8^2 + 12.5^2).
    EXPECT_GT(agent.remainingDistance(), 28.0f);

    bool crossedTheWall = false;
    ASSERT_TRUE(level.stepUntil([&] {
        const vec3 p = agent.node().position();
        // The wall's faces are at x = +-1, so an agent of radius 0.4 that keeps clear of them has
        // its centre at 1.4 or more. A centre within 1.2 is therefore inside or pressed into the
        // wall. The flag stays set once raised, because a single such frame is enough to fail.
        crossedTheWall = crossedTheWall || (std::abs(p.x) < 1.2f && std::abs(p.z) < 12);
        return arrived(agent);
    }));
    EXPECT_FALSE(crossedTheWall);
    EXPECT_LT(flatDistance(agent.node().position(), vec3(8, 0, 0)), 0.1f);
}

struct RefusedCase {
    const char* label;
    vec3 destination;
    const char* logged; // part of the one log line
};

// The crate's top is part of the mesh, so it is refused as unreachable, while the inside of the
// block has no mesh at all and is refused as off it. Coordinates that are not finite get a message
// of their own.
const RefusedCase kRefused[] = {
    {"off the mesh", vec3(100, 0, 100), "is off the navigation mesh"},
    {"on an island the floor does not reach", vec3(35, 0, 0), "cannot be reached from"},
    {"inside a block", vec3(-10, 2, 10), "is off the navigation mesh"},
    {"on top of a crate too tall to climb", vec3(10, 3, -10), "cannot be reached from"},
    {"not a number", vec3(kNaN, 0, 0), "is not a finite point"},
    {"infinitely far", vec3(0, 0, kInf), "is not a finite point"},
};

TEST(NavAgent, ARefusedDestinationLeavesAStandingAgentWhereItIs) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.label);
        Yard yard;
        NavAgent& agent = yard.agent("Walker", vec3(0, 0, 0));
        ASSERT_TRUE(yard.bakeAndStep());
        // Read after the step, because joining the mesh can shift the node a little in height.
        const vec3 start = agent.node().position();

        EXPECT_FALSE(agent.setDestination(c.destination));
        EXPECT_FALSE(agent.hasPath());
        EXPECT_FALSE(agent.pathPending());
        EXPECT_EQ(agent.remainingDistance(), 0);
        yard.step(60);
        EXPECT_LT(glm::distance(agent.node().position(), start), 1e-3f);
        EXPECT_TRUE(standsStill(agent));
        EXPECT_TRUE(yard.logContains(std::string("NavAgent on Walker: destination")));
        EXPECT_TRUE(yard.logContains(c.logged));
    }
}

TEST(NavAgent, ARefusedDestinationLetsAWalkingAgentCarryOn) {
    Yard yard;
    NavAgent& agent = yard.agent("Walker", vec3(0, 0, 0));
    ASSERT_TRUE(yard.bakeAndStep());
    ASSERT_TRUE(agent.setDestination(vec3(0, 0, -15)));
    yard.step(30);
    // Taken from the agent and not from the request, since the agent keeps the point found on the
    // mesh, which can differ slightly from the one asked for.
    const vec3 going = agent.destination();

    // Game code asks for its target every frame: each refusal is logged once, not per frame.
    for (const RefusedCase& c : kRefused) {
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_FALSE(agent.setDestination(c.destination)) << c.label;
            yard.step();
        }
    }
    // Six destinations refused five times each make 30 refusals, yet one line in all is expected:
    // changing to another bad destination does not log again either. Only lines that begin with
    // this agent's name are counted.
    const auto refusals = std::count_if(
        yard.log().captured().begin(), yard.log().captured().end(),
        [](const LogLine& line) { return line.text.find("NavAgent on Walker") == 0; });
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(agent.destination(), going);
    ASSERT_TRUE(yard.stepUntil([&] { return arrived(agent); }));
    EXPECT_LT(flatDistance(agent.node().position(), vec3(0, 0, -15)), 0.1f);
}

TEST(NavAgent, ADestinationNearTheMeshIsTakenToItsNearestReachablePoint) {
    Yard yard;
    NavAgent& agent = yard.agent("Walker", vec3(0, 0, 0));
    ASSERT_TRUE(yard.bakeAndStep());
    // Beyond the floor's edge (19.5 once the agent's radius is kept from it), and just
    // beside the tall crate, whose top is nearer but out of reach.
    ASSERT_TRUE(agent.setDestination(vec3(21, 1, 0)));
    EXPECT_NEAR(agent.destination().x, 19.5f, 0.15f);
    // This point is inside the crate, which ends at x = 13. With the agent's radius of 0.5 kept
    // from it, the nearest floor is at 13.5, and a y near 0 shows that the top at 3 was not
    // chosen.
    ASSERT_TRUE(agent.setDestination(vec3(12.5f, 1, -10)));
    EXPECT_NEAR(agent.destination().x, 13.5f, 0.35f);
    EXPECT_NEAR(agent.destination().y, 0, 0.35f);
    ASSERT_TRUE(yard.stepUntil([&] { return arrived(agent); }));
}

TEST(NavAgent, AnAgentPlacedOffTheMeshIsPutOnItOrStandsInert) {
    Yard yard;
    NavAgent& near = yard.agent("Near", vec3(3, 2, 3));
    NavAgent& far = yard.agent("Far", vec3(0, 0, 80));
    ASSERT_TRUE(yard.bakeAndStep());

    // Near hangs 2 m above the floor, within the 5 m that are searched, and is set down directly
    // below. Far is 60 m past the edge; it keeps its exact position and is not counted as an agent
    // of the crowd.
    EXPECT_TRUE(near.isOnNavMesh());
    EXPECT_LT(flatDistance(near.node().position(), vec3(3, 0, 3)), 1e-3f);
    EXPECT_NEAR(near.node().position().y, 0, 0.35f);

    EXPECT_FALSE(far.isOnNavMesh());
    EXPECT_TRUE(yard.logContains("NavAgent on Far: no navigation mesh within 5 m"));
    EXPECT_FALSE(far.setDestination(vec3(0, 0, 0)));
    EXPECT_EQ(far.node().position(), vec3(0, 0, 80));
    EXPECT_EQ(yard.nav.agentCount(), 1);

    // Carried over the floor, it joins.
    far.node().setPosition(vec3(-5, 0, -5));
    // Moving the node is not enough by itself: the agent is looked at again in the next frame, and
    // only then accepts a destination.
    yard.step();
    EXPECT_TRUE(far.isOnNavMesh());
    EXPECT_TRUE(far.setDestination(vec3(5, 0, -5)));
    EXPECT_TRUE(yard.stepUntil([&] { return arrived(far); }));
}

TEST(NavAgent, TheNodeFollowsItsAgentAndTurnsOnlyWhenAsked) {
    NavLevel level;
    level.floor();
    NavAgent& turning = level.agent("Turning", vec3(-5, 0, -10));
    NavAgent& fixed = level.agent("Fixed", vec3(5, 0, -10));
    fixed.updateRotation = false;
    fixed.baseOffset = 1;
    // Both agents walk along z, and this facing is square to that, so any turn towards the walk
    // would show.
    const quat facingLeft = quatFromEuler(vec3(0, -90, 0));
    fixed.node().setRotation(facingLeft);
    ASSERT_TRUE(level.nav.bake());
    level.step();
    ASSERT_TRUE(turning.setDestination(vec3(-5, 0, 10)));
    ASSERT_TRUE(fixed.setDestination(vec3(5, 0, 10)));
    level.step(120);

    EXPECT_GT(turning.node().position().z, -6.0f);
    // 0.95 is the cosine of about 18 degrees, the most the node may still be off its direction of
    // travel after two seconds.
    EXPECT_GT(glm::dot(turning.node().forward(), kForward), 0.95f);
    EXPECT_GT(fixed.node().position().z, -6.0f);
    EXPECT_NEAR(fixed.node().position().y, 1, 0.35f);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation, and their dot product is then -1.
    EXPECT_GT(std::abs(glm::dot(fixed.node().rotation(), facingLeft)), 0.9999f);
}

TEST(NavAgent, FollowsATargetThatItIsSentToEveryFrame) {
    NavLevel level;
    level.floor();
    level.box("Pillar", vec3(0, 1.5f, 5), vec3(2, 3, 2), -1);
    NavAgent& chaser = level.agent("Chaser", vec3(-15, 0, -15));
    chaser.stoppingDistance = 1.5f;
    ASSERT_TRUE(level.nav.bake());
    level.step();
    // The target runs round the pillar a little slower than the chaser.
    vec3 target(10, 0, 5);
    float angle = 0;
    float closest = 1e9f;
    // At 0.5 radians a second on a circle of radius 5 the target moves 2.5 m a second, and the
    // 1800 frames take it round about 2.4 times. An agent that lost its progress with each new
    // destination would not keep up.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        angle += 0.5f / 60;
        target = vec3(5 * std::cos(angle), 0, 5 + 5 * std::sin(angle));
        ASSERT_TRUE(chaser.setDestination(target));
        level.step();
        // The first 20 seconds are for catching up from the corner. After that the gap should be
        // the stopping distance of 1.5 plus at most 0.5 of lag.
        if (frame > 60 * 20) {
            closest = std::min(closest, flatDistance(chaser.node().position(), target));
        }
    }
    EXPECT_LT(flatDistance(chaser.node().position(), target), 2.0f);
    EXPECT_LT(closest, 2.0f);
}

TEST(NavAgent, StopHaltsTheAgentOnItsPathAndResetPathForgetsIt) {
    NavLevel level;
    level.floor();
    NavAgent& agent = level.agent("Walker", vec3(0, 0, -15));
    ASSERT_TRUE(level.nav.bake());
    level.step();
    ASSERT_TRUE(agent.setDestination(vec3(0, 0, 15)));
    level.step(60);
    ASSERT_FALSE(standsStill(agent));

    // stop() keeps the path and the distance left, so resume() needs no new destination, while
    // resetPath() further down drops both. The 60 frames let the agent come to rest before its
    // distance is noted, or braking would still change it.
    agent.stop();
    level.step(60);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_TRUE(standsStill(agent));
    EXPECT_TRUE(agent.hasPath());
    const float left = agent.remainingDistance();
    EXPECT_GT(left, 10.0f);
    level.step(30);
    EXPECT_NEAR(agent.remainingDistance(), left, 0.01f);

    agent.resume();
    level.step(30);
    EXPECT_FALSE(standsStill(agent));

    agent.resetPath();
    level.step(60);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_TRUE(standsStill(agent));

    // A new destination sets a stopped agent going again.
    agent.stop();
    ASSERT_TRUE(agent.setDestination(vec3(0, 0, 15)));
    EXPECT_FALSE(agent.isStopped());
    EXPECT_TRUE(level.stepUntil([&] { return arrived(agent); }));
}

TEST(NavAgent, ADisabledAgentLeavesTheCrowdAndItsNodeStays) {
    NavLevel level;
    level.floor();
    NavAgent& agent = level.agent("Walker", vec3(0, 0, -15));
    NavAgent& other = level.agent("Other", vec3(5, 0, -15));
    ASSERT_TRUE(level.nav.bake());
    level.step();
    ASSERT_TRUE(agent.setDestination(vec3(0, 0, 15)));
    ASSERT_TRUE(other.setDestination(vec3(5, 0, 15)));
    level.step(30);

    agent.setEnabled(false);
    // The exact comparison below means that nothing may write to the node while its agent is
    // disabled. The other agent must have covered 2 m meanwhile, which shows that the rest of the
    // crowd walks on.
    const vec3 leftAt = agent.node().position();
    level.step(30);
    EXPECT_EQ(level.nav.agentCount(), 1);
    EXPECT_EQ(agent.node().position(), leftAt);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), vec3(0));
    EXPECT_FALSE(agent.setDestination(vec3(0, 0, 15)));
    EXPECT_GT(other.node().position().z, -13.0f);

    agent.setEnabled(true);
    // The agent is back in the crowd only after this step. Its path went when it was disabled, so
    // it has to be sent again.
    level.step();
    EXPECT_EQ(level.nav.agentCount(), 2);
    EXPECT_LT(flatDistance(agent.node().position(), leftAt), 1e-3f);
    ASSERT_TRUE(agent.setDestination(vec3(0, 0, 15)));
    EXPECT_TRUE(level.stepUntil([&] { return arrived(agent); }));
}

TEST(NavAgent, AMovedNodeTakesItsAgentAlong) {
    NavLevel level;
    level.floor();
    NavAgent& agent = level.agent("Walker", vec3(-15, 0, 0));
    ASSERT_TRUE(level.nav.bake());
    level.step();
    ASSERT_TRUE(agent.setDestination(vec3(15, 0, 0)));
    level.step(10);
    const vec3 going = agent.destination();

    agent.node().setPosition(vec3(10, 0, 10)); // a cut-scene puts it elsewhere
    level.step();
    // The agent already walks on in the same frame, so the place is checked with some slack.
    EXPECT_LT(flatDistance(agent.node().position(), vec3(10, 0, 10)), 0.2f);
    EXPECT_LT(glm::distance(agent.destination(), going), 1e-3f);
    // From (10, 10) to the goal is about 11 m, against 30 m from the start, so the limit of 5
    // seconds only fits an agent that carries on from its new place.
    ASSERT_TRUE(level.stepUntil([&] { return arrived(agent); }, 60 * 5));
    EXPECT_LT(flatDistance(agent.node().position(), vec3(15, 0, 0)), 0.1f);

    // warp() acts at once, without a step, and lands on the mesh below the point asked for. It
    // reports false where there is no mesh nearby or the point is not finite.
    EXPECT_TRUE(agent.warp(vec3(-10, 3, -10)));
    EXPECT_LT(flatDistance(agent.node().position(), vec3(-10, 0, -10)), 1e-3f);
    EXPECT_FALSE(agent.warp(vec3(0, 0, 90)));
    EXPECT_FALSE(agent.warp(vec3(kNaN, 0, 0)));
}

TEST(NavAgent, TheCrowdGrowsForMoreAgentsAndKeepsTheirWay) {
    NavLevel level;
    level.floor(60, 60);
    NavAgent& first = level.agent("First", vec3(-25, 0, -25));
    ASSERT_TRUE(level.nav.bake());
    level.step();
    ASSERT_TRUE(first.setDestination(vec3(25, 0, -25)));
    level.step(10);

    // More agents than the crowd first makes room for.
    std::vector<NavAgent*> others;
    for (int i = 0; i < 100; ++i) {
        // The agents stand in a grid, 4 m apart in x from -20 to 16 and 3 m apart in z from -10 to
        // 17, clear of the first agent's way along z = -25.
        others.push_back(&level.agent("Agent" + std::to_string(i),
                                      vec3(-20 + 4 * (i % 10), 0, -10 + 3 * (i / 10))));
    }
    level.step();
    EXPECT_EQ(level.nav.agentCount(), 101);
    // Growing may leave the path to be worked out again, so a pending one is accepted too; what
    // may not happen is that the destination is lost.
    EXPECT_TRUE(first.hasPath() || first.pathPending());
    for (NavAgent* agent : others) {
        // Each agent is sent the same 10 m ahead, so no two share a goal and the last row ends at
        // z = 27, still on the floor.
        ASSERT_TRUE(agent->setDestination(agent->node().position() + vec3(0, 0, 10)));
    }
    EXPECT_TRUE(level.stepUntil([&] { return arrived(first); }));
    EXPECT_TRUE(level.stepUntil([&] {
        return std::all_of(others.begin(), others.end(),
                           [](NavAgent* a) { return a->remainingDistance() < 1.0f; });
    }));
}

} // namespace
} // namespace navtest
