/*
 * Walks a character controller through small scenes and checks where it ends up, whether it is
 * grounded and what velocity it reports. The fixture's walk() plays the part of the game: each
 * frame it builds up gravity, calls move() once and then steps the engine, so later frames depend
 * on the grounded state the last move left. Walls, ledges and slopes are parameterised suites
 * whose cases lie on both sides of a limit or vary the frame time. The last test runs without a
 * physics world.
 */
#include "PhysicsFixture.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace physicstest {
namespace {

// A floor whose top is at y = 0 and a walker standing on it, its node at its feet.
struct CharacterControllerTest : PhysicsFixture {
    static constexpr float kGravity = 15;
    Node& floor = box("floor", {0, -0.5f, 0}, {60, 1, 60});
    // Declared before `controller`, whose initialiser calls makeController() and needs the walker
    // to exist. Members are set up in the order in which they are declared.
    Node& walker = scene().createNode("walker");
    CharacterController& controller = makeController();
    // Carries over from one walk() to the next, as it is reset only by being grounded.
    float fallSpeed = 0;
    int framesGrounded = 0;

    CharacterController& makeController() {
        auto& c = walker.addComponent<CharacterController>();
        c.radius = 0.4f;
        c.height = 1.8f;
        // Half the height, so that the capsule's lower end is at the node's origin and
        // position().y reads as the height of the feet.
        c.center = {0, 0.9f, 0};
        return c;
    }

    // The player's own way of walking: gravity builds up in the air and starts again on the
    // ground; the engine runs a frame of `dt` between moves.
    void walk(const vec3& velocity, float seconds, float dt = 1.0f / 60) {
        // Rounded because the quotient may fall just short of a whole number: 0.5 s at 1/60 has to
        // give 30 frames, not 29.
        const int frames = static_cast<int>(std::round(seconds / dt));
        framesGrounded = 0;
        for (int i = 0; i < frames; ++i) {
            // Uses the grounded state of the move before. Gravity is then added on the ground too,
            // so each move presses down a little (15 / 60 = 0.25 a second at 60 frames) and meets
            // the floor again.
            fallSpeed = controller.isGrounded() ? 0 : fallSpeed;
            fallSpeed += kGravity * dt;
            controller.move((velocity + vec3(0, -fallSpeed, 0)) * dt);
            // Counted after every move, so a test can demand that no single frame lost the ground.
            framesGrounded += controller.isGrounded() ? 1 : 0;
            step(1, dt);
        }
    }

    // A ramp rising towards +z from z = 0, `angle` degrees steep, `length` long.
    void ramp(float angle, float length) {
        Node& r = inactive("ramp", {0, 0, 0});
        const float a = angle * std::numbers::pi_v<float> / 180;
        // The minus sign lifts the end towards +z; a positive angle about x would lower it.
        r.setRotation(quatFromEuler({-angle, 0, 0}));
        // Its top face runs from (0, 0, 0) up the slope; its centre lies half a thickness
        // below the middle of that face.
        const vec3 up = r.rotation() * kUp;
        // For 10 degrees and a length of 20 the middle of the top face is at about y = 1.74, z =
        // 9.85. Going down half the thickness along the slope's own normal puts the centre at
        // about y = 1.24, z = 9.94.
        r.setPosition(vec3(0, std::sin(a), std::cos(a)) * (length / 2) - up * 0.5f);
        r.addComponent<BoxCollider>().size = {6, 1, length};
        r.setActive(true);
    }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndSaysSo) {
    walk({0, 0, 0}, 0.5f);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(walker.position().y, 0.0f, controller.skinWidth + 0.01f);
    walk({0, 0, 3}, 1);
    EXPECT_NEAR(walker.position().z, 3.0f, 0.05f);
    EXPECT_NEAR(controller.velocity().z, 3.0f, 0.05f);
    // The moves did ask for a downward speed; the velocity has to report what was really
    // travelled.
    EXPECT_NEAR(controller.velocity().y, 0.0f, 0.05f);
}

// The wall is the same in all cases; only the length of a single move changes, which is speed
// times dt.
struct WallCase {
    const char* name;
    float dt;
    float speed;

    friend void PrintTo(const WallCase& c, std::ostream* out) {
        *out << c.name << " (dt " << c.dt << ", speed " << c.speed << ")";
    }
};

class ControllerWallTest : public CharacterControllerTest,
                           public ::testing::WithParamInterface<WallCase> {};

TEST_P(ControllerWallTest, IsStoppedByAWallAtAnyFrameRate) {
    // Only 0.1 thick, so that a long move could pass it whole. In the HugeMoves case one move is
    // 40 * 0.1 = 4 long and would end at z = 4, behind the wall, if only the end point were
    // tested.
    box("wall", {0, 1, 3}, {60, 2, 0.1f});
    walk({0, 0, GetParam().speed}, 2, GetParam().dt);
    // The wall's near face is at z = 2.95.
    EXPECT_LT(walker.position().z, 2.95f - controller.radius + 0.01f);
    // The lower bound makes sure that it really reached the wall. The gap may be the skin plus
    // 0.05, so the centre stops between that and 2.55.
    EXPECT_GT(walker.position().z, 2.95f - controller.radius - controller.skinWidth - 0.05f);
    EXPECT_TRUE(hasFlag(controller.collisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(controller.velocity().z, 0.0f, 0.05f);
    // Pushed at an angle, it slides along the wall.
    const float x = walker.position().x;
    walk({GetParam().speed, 0, GetParam().speed}, 0.5f, GetParam().dt);
    // The slowest case could slide 5 * 0.5 = 2.5, so 1 leaves room for some loss but not for
    // sticking to the wall.
    EXPECT_GT(walker.position().x, x + 1);
    EXPECT_LT(walker.position().z, 2.95f - controller.radius + 0.01f);
}

std::string wallName(const ::testing::TestParamInfo<WallCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rates, ControllerWallTest,
                         ::testing::Values(WallCase{"Smooth", 1.0f / 60, 5},
                                           WallCase{"TenFramesASecond", 0.1f, 5},
                                           WallCase{"HugeMoves", 0.1f, 40}),
                         wallName);

struct LedgeCase {
    float height;
    bool climbs;

    friend void PrintTo(const LedgeCase& c, std::ostream* out) {
        *out << c.height << " m, " << (c.climbs ? "climbed" : "blocked");
    }
};

class ControllerLedgeTest : public CharacterControllerTest,
                            public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(ControllerLedgeTest, ClimbsStepsButNotLedges) {
    const float h = GetParam().height;
    // Raised by half its height, so it stands on the floor with its top at h. It begins at z = 2,
    // and the walk of up to 6 would carry the walker well onto it.
    box("ledge", {0, h / 2, 7}, {6, h, 10});
    walk({0, 0, 3}, 2);
    if (GetParam().climbs) {
        EXPECT_GT(walker.position().z, 2.5f);
        EXPECT_NEAR(walker.position().y, h, controller.skinWidth + 0.02f);
        EXPECT_TRUE(controller.isGrounded());
    } else {
        EXPECT_LT(walker.position().z, 2.0f - controller.radius + 0.01f);
        EXPECT_NEAR(walker.position().y, 0.0f, controller.skinWidth + 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, ControllerLedgeTest,
                         ::testing::Values(LedgeCase{0.1f, true}, LedgeCase{0.3f, true},
                                           LedgeCase{0.4f, false}, LedgeCase{1.0f, false}),
                         [](const ::testing::TestParamInfo<LedgeCase>& param) {
                             // Whole centimetres, because a test name can't hold the dot of 0.3.
                             return std::to_string(std::lround(param.param.height * 100)) + "cm";
                         });

struct SlopeCase {
    float angle;
    bool climbs;

    friend void PrintTo(const SlopeCase& c, std::ostream* out) {
        *out << c.angle << " degrees, " << (c.climbs ? "climbed" : "blocked");
    }
};

class ControllerSlopeTest : public CharacterControllerTest,
                            public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlopeTest, WalksUpSlopesWithinTheLimitOnly) {
    // Set here so that the cases don't hang on the default: 40 degrees is just within the limit
    // and 60 clearly beyond it.
    controller.slopeLimit = 45;
    ramp(GetParam().angle, 10);
    walk({0, 0, 3}, 3);
    if (GetParam().climbs) {
        // Even the 20 degree ramp brings the walker above 2: about 9 of travel rise by some 3, and
        // the ramp's upper end is at 3.4.
        EXPECT_GT(walker.position().y, 2.0f);
        EXPECT_TRUE(controller.isGrounded());
    } else {
        // Not zero, since the round lower end of the capsule may ride a little up the foot of the
        // ramp.
        EXPECT_LT(walker.position().y, 0.3f);
        EXPECT_LT(walker.position().z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, ControllerSlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true},
                                           SlopeCase{60, false}, SlopeCase{75, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& param) {
                             return std::to_string(std::lround(param.param.angle)) + "Degrees";
                         });

TEST_F(CharacterControllerTest, StaysGroundedWalkingDownAGentleSlope) {
    ramp(10, 20);
    // The height of the slope at z = 15 is tan(10 degrees) * 15, about 2.64; the extra 0.1 drops
    // the walker onto it instead of starting inside.
    walker.setPosition({0, std::tan(10 * std::numbers::pi_v<float> / 180) * 15 + 0.1f, 15});
    walk({0, 0, 0}, 0.3f);
    ASSERT_TRUE(controller.isGrounded());
    for (const float dt : {1.0f / 60, 0.1f}) {
        // At 60 frames a second the slope falls about 0.015 per frame, but one frame of gravity
        // from rest gives only about 0.004. The controller has to follow the ground by itself, or
        // frames would be lost from the count.
        walk({0, 0, -5}, 1, dt);
        EXPECT_EQ(framesGrounded, static_cast<int>(std::round(1 / dt))) << "at dt " << dt;
        // Back to the top for the next frame rate, then a short rest to settle before walking
        // again.
        walker.setPosition({0, std::tan(10 * std::numbers::pi_v<float> / 180) * 15 + 0.1f, 15});
        walk({0, 0, 0}, 0.3f);
    }
}

TEST_F(CharacterControllerTest, ItsHeightChangesAtRunTime) {
    box("lintel", {0, 1.9f, 3}, {6, 0.6f, 1}); // its underside at 1.6
    walk({0, 0, 3}, 2);
    EXPECT_LT(walker.position().z, 2.5f - controller.radius + 0.01f) << "too tall to pass";
    controller.height = 1.4f;
    // The centre goes down with the height, to half of 1.4, or the feet would no longer be at the
    // node's origin. The top is then at 1.4, under the lintel's 1.6.
    controller.center = {0, 0.7f, 0};
    walk({0, 0, 3}, 2);
    EXPECT_GT(walker.position().z, 4.0f);
}

TEST_F(CharacterControllerTest, IsAColliderThatCastsAndBodiesMeet) {
    walk({0, 0, 0}, 0.2f);
    const auto hit = world.raycast({0, 1, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &controller);
    // The ray comes from -z at a height of 1, where the capsule's side is straight, so it meets it
    // exactly one radius before the axis.
    EXPECT_NEAR(hit->point.z, -controller.radius, 0.01f);

    Node& crate = ball("crate", {0, 4, 0}, 0.3f);
    for (int i = 0; i < 60; ++i) {
        // The controller keeps being moved gently down while the ball falls, so it has to hold its
        // place as a live, moving collider.
        controller.move({0, -0.01f, 0});
        step(1, kStep);
    }
    EXPECT_NEAR(crate.position().y, walker.position().y + 1.8f + 0.3f, 0.05f)
        << "landed on the capsule";
}

TEST(CharacterControllerAloneTest, WithoutAPhysicsWorldMovesTheWholeDelta) {
    enginetest::EngineFixture fixture;
    Node& n = fixture.scene().createNode("walker");
    auto& c = n.addComponent<CharacterController>();
    // The step sets the frame time that velocity() divides by: (1, -2, 3) / 0.25 = (4, -8, 12). It
    // has to come before the move.
    fixture.step(1, 0.25f);
    c.move({1, -2, 3});
    EXPECT_EQ(n.position(), vec3(1, -2, 3));
    EXPECT_FALSE(c.isGrounded());
    EXPECT_EQ(c.velocity(), vec3(4, -8, 12));
}

} // namespace
} // namespace physicstest
