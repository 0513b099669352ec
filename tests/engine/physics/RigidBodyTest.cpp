/*
 * Checks how rigid bodies move and what makes them change: gravity, pushes, layers, kinematic
 * motion, teleports, colliders that come and go, and waking from sleep. Each test sets up nodes
 * through the fixture, changes fields or calls the body, and steps the world before reading most
 * results. That order matters, because field changes are taken up at the next step, while an
 * impulse shows in the velocity at once.
 */
#include "PhysicsFixture.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace physicstest {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    Node& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& floorLog = floor.addComponent<TouchLog>();
    Node& b = ball("ball", {0, 5, 0});
    auto& ballLog = b.addComponent<TouchLog>();

    // Half a second is 25 steps, enough for a fall of a little over 1 from y = 5 and still far
    // from the floor.
    simulate(0.5f);
    EXPECT_LT(b.position().y, 4.0f) << "falling";
    EXPECT_LT(b.getComponent<RigidBody>()->velocity().y, -3.0f);

    simulate(3);
    // The floor's top is at y = 0, so a ball of radius 0.5 rests with its center at 0.5.
    EXPECT_NEAR(b.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(b.getComponent<RigidBody>()->velocity()), 0.0f, 0.05f);
    // The whole list is compared, so a second hit while the ball settles or lies still would fail
    // the test.
    EXPECT_EQ(ballLog.events, std::vector<std::string>{"hit floor"});
    EXPECT_EQ(floorLog.events, std::vector<std::string>{"hit ball"});
    EXPECT_NEAR(ballLog.lastCollision.point.y, 0.0f, 0.1f) << "where it struck, a little deep";
    EXPECT_GT(ballLog.lastCollision.normal.y, 0.9f) << "away from the floor";
    // Each side gets the normal from its own point of view, so the two point opposite ways.
    EXPECT_LT(floorLog.lastCollision.normal.y, -0.9f) << "away from the ball";
    EXPECT_EQ(ballLog.lastCollision.otherCollider, floor.getComponent<BoxCollider>());
}

// The speed along z expected from one push of 10 on a body of mass 2, read at three moments.
struct PushCase {
    ForceMode mode;
    float before;   // speed right after the push
    float afterOne; // after one physics step
    float afterTwo; // after another

    const char* modeName() const {
        switch (mode) {
        case ForceMode::Force:
            return "Force";
        case ForceMode::Acceleration:
            return "Acceleration";
        case ForceMode::Impulse:
            return "Impulse";
        case ForceMode::VelocityChange:
            return "VelocityChange";
        }
        return "Unknown";
    }
    friend void PrintTo(const PushCase& c, std::ostream* out) { *out << c.modeName(); }
};

class PushTest : public PhysicsFixture, public ::testing::WithParamInterface<PushCase> {};

// The same push is given in each mode. An impulse gives 10 / 2 = 5 at once and a velocity change
// 10, whatever the mass. A force waits for the step and gives 10 / 2 * 0.02 = 0.1, an acceleration
// 10 * 0.02 = 0.2. The second step must add nothing, which shows that a push is used up by one
// step.
TEST_P(PushTest, AnImpulseActsAtOnceAndAForceForOneStep) {
    Node& b = ball("ball", {0, 0, 0});
    auto& body = *b.getComponent<RigidBody>();
    body.mass = 2;
    body.useGravity = false;
    simulate(kStep); // the field changes are taken up by the step
    body.addForce({0, 0, 10}, GetParam().mode);
    EXPECT_NEAR(body.velocity().z, GetParam().before, 1e-4f);
    simulate(kStep);
    EXPECT_NEAR(body.velocity().z, GetParam().afterOne, 1e-4f);
    simulate(kStep);
    EXPECT_NEAR(body.velocity().z, GetParam().afterTwo, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PushTest,
                         ::testing::Values(PushCase{ForceMode::Impulse, 5, 5, 5},     // J / m
                                           PushCase{ForceMode::Force, 0, 0.1f, 0.1f}, // F / m * dt
                                           PushCase{ForceMode::VelocityChange, 10, 10, 10}, // v
                                           PushCase{ForceMode::Acceleration, 0, 0.2f,
                                                    0.2f}), // a * dt
                         [](const ::testing::TestParamInfo<PushCase>& param) {
                             return std::string(param.param.modeName());
                         });

// Throws where a null pointer would otherwise be followed; GoogleTest reports the exception as a
// failure. ASSERT macros can't be used here, as they return from the function without a value.
template <class T> T& must(Node& n) {
    T* found = n.getComponent<T>();
    if (!found) {
        throw std::runtime_error(n.name() + " lacks a component");
    }
    return *found;
}

// A change to a body is taken up by rebuilding it at the next step; a push and a twist given in
// the frame of the change (a body made and shot at once) must survive that, as its speed does,
// and an acceleration is one for the mass the body then has.
TEST_F(RigidBodyTest, APushWaitingForTheStepOutlivesARebuildOfTheBody) {
    struct Case {
        const char* name;
        bool settled; // stepped once before the change
        // A plain function pointer, so the changes below must be lambdas that capture nothing.
        void (*change)(Node&);
    };
    const Case cases[] = {
        {"freshly made", false, [](Node&) {}},
        {"made heavier", true, [](Node& n) { must<RigidBody>(n).mass = 4; }},
        {"grown", true, [](Node& n) { must<SphereCollider>(n).radius = 0.6f; }},
        {"gravity off", true, [](Node& n) { must<RigidBody>(n).useGravity = false; }},
    };
    float x = 0;
    for (const Case& c : cases) {
        for (const ForceMode mode : {ForceMode::Force, ForceMode::Acceleration}) {
            SCOPED_TRACE(testing::Message()
                         << c.name
                         << (mode == ForceMode::Force ? ", a force" : ", an acceleration"));
            // Each ball gets a place of its own, 5 further along x, so that none can touch
            // another.
            Node& b = ball(c.name, {x += 5, 0, 0});
            auto& body = must<RigidBody>(b);
            body.mass = 2;
            // Gravity starts on only in the case that switches it off, so that the change there
            // really changes something.
            body.useGravity = std::string(c.name) == "gravity off";
            if (c.settled) {
                simulate(kStep);
                // Clears the speed that gravity gave in the settling step, though it acts along y
                // and the push is read along z.
                body.setVelocity({0, 0, 0});
            }
            c.change(b);
            body.addForce({0, 0, 10}, mode);
            body.addTorque({0, 0.5f, 0});
            simulate(kStep);
            // The mass is read after the change: the body made heavier has 4 by now, so the force
            // gives 10 / 4 * 0.02 = 0.05, against 0.1 for a mass of 2. The acceleration gives 0.2
            // in both cases.
            const float dv = mode == ForceMode::Force ? 10 / body.mass * kStep : 10 * kStep;
            EXPECT_NEAR(body.velocity().z, dv, 1e-4f);
            EXPECT_GT(body.angularVelocity().y, 0.01f) << "and the twist";
            b.destroy();
        }
    }
}

TEST_F(RigidBodyTest, FrozenRotationIgnoresTorqueAndFieldChangesApplyAtTheNextStep) {
    Node& b = ball("ball", {0, 0, 0});
    auto& body = *b.getComponent<RigidBody>();
    body.useGravity = false;
    body.freezeRotation = true;
    simulate(kStep);
    // Given as an impulse, which would show in the spin at once if the rotation were free.
    body.addTorque({0, 5, 0}, ForceMode::Impulse);
    simulate(0.2f);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-5f);

    body.freezeRotation = false;
    body.freezeRotationX = true;
    simulate(kStep);
    // Twists about both axes together: x must stay still while y turns, so freezing one axis may
    // not freeze the body as a whole.
    body.addTorque({1, 5, 0}, ForceMode::Impulse);
    simulate(kStep);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-5f);
    EXPECT_GT(body.angularVelocity().y, 1.0f);

    body.useGravity = true;
    simulate(0.5f);
    EXPECT_LT(b.position().y, -0.5f) << "gravity back on";
}

// The ball must first fall through the floor and then, with the pair switched on again and the
// ball put back above, come to rest on it. The pair is set as 8, 9 and asked for as 9, 8, since
// the order doesn't matter.
TEST_F(RigidBodyTest, LayersThatDoNotMeetPassThroughEachOther) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20}, 9);
    Node& b = ball("ball", {0, 2, 0});
    b.setLayer(8);
    world.setLayerCollision(8, 9, false);
    EXPECT_FALSE(world.layersCollide(9, 8));
    simulate(1.5f);
    EXPECT_LT(b.position().y, -2.0f);

    world.setLayerCollision(8, 9, true);
    b.setPosition({0, 2, 0});
    simulate(2);
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsNodeAndPushesDynamicOnes) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Node& pusher = ball("pusher", {-3, 0.5f, 0}, 0.5f, true);
    Node& b = ball("ball", {0, 0.5f, 0});
    simulate(0.5f);
    // 50 moves of 0.05 take the pusher from x = -3 to -0.5. With both radii 0.5 the balls touch
    // when their centers are 1 apart, so the one at x = 0 has to give way; the check for 0.3
    // leaves room for some overlap.
    for (int i = 0; i < 50; ++i) {
        pusher.setPosition(pusher.position() + vec3(0.05f, 0, 0));
        simulate(kStep);
    }
    EXPECT_NEAR(pusher.position().x, -0.5f, 1e-4f) << "moved by its node only";
    EXPECT_GT(b.position().x, 0.3f) << "pushed along";
}

// Setting the node's position must move the simulated body too, not be overwritten by it at the
// next step. The ray confirms it from the world's side: the top of the ball is at 3 + 0.5 = 3.5.
TEST_F(RigidBodyTest, GameCodeMayTeleportADynamicBody) {
    Node& b = ball("ball", {0, 0, 0});
    b.getComponent<RigidBody>()->useGravity = false;
    simulate(kStep);
    b.setPosition({10, 3, 0});
    simulate(kStep);
    EXPECT_NEAR(b.position().x, 10.0f, 1e-4f);
    const auto hit = world.raycast({10, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &b);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

// Here the components go onto a node that is already active, one after another, unlike in the
// fixture's helpers. The shapes sit at x = -2 and x = 2, so a ray down at either place tells which
// collider of the one body was hit.
TEST_F(RigidBodyTest, ColliderAddedOrRemovedLaterReshapesTheBody) {
    Node& n = scene().createNode("body");
    auto& body = n.addComponent<RigidBody>();
    body.useGravity = false;
    auto& first = n.addComponent<SphereCollider>();
    first.center = {-2, 0, 0};
    auto& second = n.addComponent<BoxCollider>();
    second.center = {2, 0, 0};
    simulate(kStep);
    EXPECT_EQ(world.objectCount(), 1u) << "one body of two shapes";
    EXPECT_EQ(first.attachedRigidBody(), &body);

    const auto left = world.raycast({-2, 5, 0}, {0, -1, 0});
    const auto right = world.raycast({2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->collider, &first);
    EXPECT_EQ(right->collider, &second);

    // No step runs from here on: switching a component off must show in the very next query.
    second.setEnabled(false);
    EXPECT_FALSE(world.raycast({2, 5, 0}, {0, -1, 0}));
    body.setEnabled(false);
    EXPECT_EQ(first.attachedRigidBody(), nullptr) << "stands alone again";
    EXPECT_TRUE(world.raycast({-2, 5, 0}, {0, -1, 0}));
    // Still one object, but now the sphere by itself, since the box is off as well.
    EXPECT_EQ(world.objectCount(), 1u);
}

// A body asleep on a ledge wakes when game code takes the ledge away, and one asleep on the
// floor wakes to a trigger volume moved over it, whether the world holds a few dynamic bodies
// or many (asked one by one, or found through the broadphase).
class WakeTest : public PhysicsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WakeTest, AMovedColliderWakesTheBodiesAsleepWhereItWasAndIs) {
    box("floor", {0, -0.5f, 0}, {200, 1, 200});
    // The extra balls stand in rows of 20, 2 apart, starting at x = z = 60: on the same floor but
    // well away from the bodies under test. They only raise the number of dynamic bodies.
    for (int i = 0; i < GetParam(); ++i) {
        ball("far" + std::to_string(i), {60.0f + 2.0f * static_cast<float>(i % 20), 0.5f,
                                         60.0f + 2.0f * static_cast<float>(i / 20)});
    }
    Node& ledge = box("ledge", {0, 2.5f, 0}, {2, 1, 2});
    Node& onLedge = ball("on ledge", {0, 3.5f, 0});
    Node& onFloor = ball("on floor", {10, 0.5f, 0});
    auto& heard = onFloor.addComponent<TouchLog>();
    Node& volume = trigger("volume", {20, 1, 0}, {2, 2, 2});
    simulate(5);
    // The rest of the test means nothing unless both bodies are really asleep by now.
    ASSERT_TRUE(onLedge.getComponent<RigidBody>()->isSleeping());
    ASSERT_TRUE(onFloor.getComponent<RigidBody>()->isSleeping());

    // The ledge leaves the ball above it without support, while the volume, 2 wide, now covers x =
    // 9 to 11 and with it the ball at x = 10. The first body has to be found from where a collider
    // was, the second from where one is now.
    ledge.setPosition({0, 2.5f, 5});
    volume.setPosition({10, 1, 0});
    simulate(1);
    EXPECT_LT(onLedge.position().y, 1.0f) << "fell once the ledge went";
    EXPECT_EQ(heard.count("enter volume"), 1);
}

INSTANTIATE_TEST_SUITE_P(FewOrMany, WakeTest, ::testing::Values(0, 100));

} // namespace
} // namespace physicstest
