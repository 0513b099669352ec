/*
 * Drives the player's movement through simulated input and checks its state, the ground it covers
 * and its height. A test builds the player, sets the conditions, then holds the input; the speed
 * tests first run for a while to get up to speed and measure over the second that follows. Loops
 * over cases unload the scene and build again, so conditions have to be set after build, and they
 * release the input before the next case.
 */
#include "tests/game/player/PlayerFixture.h"

namespace playertest {
namespace {

using FirstPersonPlayerTest = PlayerFixture;

// Sprint runs only forwards and only with stamina; either way sprinting trains acrobatics.
TEST_F(FirstPersonPlayerTest, SprintRunsOnlyForwardWithStamina) {
    struct Case {
        const char* what;
        int stamina;
        // The push scales the speed and is not normalised: half a push walks at 2, and {1, 1}
        // walks at 4 × 1.414 = 5.66, faster than the 5 of running forward.
        vec2 stick;
        bool sprint;
        MovingSpeedState state;
        float speed;
        // Gained over the one measured second: 0.005 when the player really runs, half of that
        // when sprint is held but only a walk comes of it, and nothing without sprint.
        float acrobaticsPerSecond;
    };
    const Case cases[] = {
        {"forward with stamina", 50, {0, 1}, true, MovingSpeedState::Running, 5, 0.005f},
        {"backwards", 50, {0, -1}, true, MovingSpeedState::Walking, 4, 0.0025f},
        {"sideways", 50, {1, 0}, true, MovingSpeedState::Walking, 4, 0.0025f},
        {"no stamina", 0, {0, 1}, true, MovingSpeedState::Walking, 4, 0.0025f},
        {"no sprint", 50, {0, 1}, false, MovingSpeedState::Walking, 4, 0},
        {"diagonal walk is faster", 50, {1, 1}, false, MovingSpeedState::Walking, 4 * 1.41421f, 0},
        {"half stick", 50, {0, 0.5f}, false, MovingSpeedState::Walking, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().unloadAllButKept();
        build();
        step();
        holdStamina(c.stamina);
        if (c.sprint) {
            input.pressKey(Key::LeftShift);
        }
        input.touchJoystick("Joystick", c.stick);
        run(0.5f); // up to speed
        const vec3 from = position();
        const float acrobatics = skills->acrobaticsAdvancement;
        run(1);
        EXPECT_EQ(fp->movingState, c.state);
        EXPECT_NEAR(flatDistance(from), c.speed, c.speed * 0.03f);
        EXPECT_NEAR(skills->acrobaticsAdvancement - acrobatics, c.acrobaticsPerSecond, 1e-4f);
        EXPECT_NEAR(position().y, 0, 0.1f);
        input.releaseJoystick("Joystick");
        input.releaseKey(Key::LeftShift);
        step(2);
        EXPECT_EQ(fp->movingState, MovingSpeedState::Standing);
    }
}

TEST_F(FirstPersonPlayerTest, WalkingBehindAShieldIsSlowUnlessTheBlockSkillIsHigh) {
    struct Case {
        int block;
        float base;
        float speed;
    };
    // Below a block skill of 80 the shield cuts the walking speed from 4 to 1. The base speed is
    // added after that cut and not reduced by it: 1 + 0.5 = 1.5 at 79, 4 + 0.5 = 4.5 at 80.
    const Case cases[] = {{79, 0, 1}, {80, 0, 4}, {79, 0.5f, 1.5f}, {80, 0.5f, 4.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << ", base " << c.base);
        scene().unloadAllButKept();
        build();
        step();
        skills->block = c.block;
        fp->baseSpeed = c.base;
        // This flag on the weapon only slows the walk. The "block" boolean on the body, set in a
        // later test, stops the player altogether.
        weapon->blocking = true;
        input.touchJoystick("Joystick", {0, 1});
        run(0.5f);
        const vec3 from = position();
        run(1);
        EXPECT_EQ(fp->movingState, MovingSpeedState::Walking);
        EXPECT_NEAR(flatDistance(from), c.speed, c.speed * 0.03f);
        input.releaseJoystick("Joystick");
        step();
    }
}

TEST_F(FirstPersonPlayerTest, AJumpRisesAndLandsAndTrainsAcrobatics) {
    build();
    step(5);
    const float acrobatics = skills->acrobaticsAdvancement;
    input.pressKey(Key::Space);
    step();
    input.releaseKey(Key::Space);
    EXPECT_EQ(fp->movingState, MovingSpeedState::Jumping);
    // The whole gain comes in the frame of the jump, and equals one second of running.
    EXPECT_NEAR(skills->acrobaticsAdvancement - acrobatics, 0.005f, 1e-6f);
    float highest = 0;
    // At 9 m/s up and 15 m/s² down the flight lasts 2 × 9 / 15 = 1.2 s. The loop has to span it
    // all, since the checks after it expect the player back on the ground.
    for (int i = 0; i < 60; ++i) {
        step();
        highest = std::max(highest, position().y);
    }
    // 9 m/s against 15 m/s² of gravity peaks near 2.7 m.
    EXPECT_NEAR(highest, 2.7f, 0.2f);
    EXPECT_NEAR(position().y, 0, 0.1f);
    EXPECT_TRUE(controller->isGrounded());
    // Back on the ground with the stick at rest the state is recomputed.
    EXPECT_EQ(fp->movingState, MovingSpeedState::Standing);
}

TEST_F(FirstPersonPlayerTest, AJumpCarriesItsMomentum) {
    build();
    step();
    input.touchJoystick("Joystick", {0, 1});
    run(0.5f);
    input.pressKey(Key::Space);
    step();
    input.releaseKey(Key::Space);
    input.releaseJoystick("Joystick");
    // Taken after the frame that jumped and after the stick was let go, so the distance below
    // comes from momentum alone.
    const vec3 from = position();
    step(10);
    EXPECT_GT(position().y, 1);
    // Stick released in the air: the jump still carries on forward at walking speed.
    EXPECT_NEAR(position().z - from.z, 4 * 10 * kFrame, 0.05f);
    EXPECT_EQ(fp->movingState, MovingSpeedState::Jumping);
}

TEST_F(FirstPersonPlayerTest, AnAttackOrAHitRootsThePlayer) {
    for (const char* action : {"attack", "gethit", "block"}) {
        SCOPED_TRACE(action);
        scene().unloadAllButKept();
        build();
        step();
        // Any one of these booleans stops both walking and jumping: the stick is held and Space
        // pressed in the same frame, yet the state stays Standing and the height 0.
        body->setBool(action, true);
        input.touchJoystick("Joystick", {0, 1});
        input.pressKey(Key::Space);
        step();
        input.releaseKey(Key::Space);
        run(0.5f);
        EXPECT_EQ(fp->movingState, MovingSpeedState::Standing);
        EXPECT_LT(flatDistance({0, 0, 0}), 0.01f);
        EXPECT_NEAR(position().y, 0, 0.1f);
        input.releaseJoystick("Joystick");
        step();
    }
}

// Unlike the rooted player above, who reports Standing, a dazed one has a state of its own, even
// with the stick pushed forward.
TEST_F(FirstPersonPlayerTest, DazedStandsStill) {
    build();
    step();
    holdStamina(0); // rested, the player would shake the daze off
    weapon->dazed = true;
    input.touchJoystick("Joystick", {0, 1});
    run(0.5f);
    EXPECT_EQ(fp->movingState, MovingSpeedState::Dazed);
    EXPECT_LT(flatDistance({0, 0, 0}), 0.01f);
}

TEST_F(FirstPersonPlayerTest, InTheDeathWindowThePlayerNeitherMovesNorFalls) {
    build();
    // Hung 3 units above the ground, so that gravity, if it acted, would show within the second.
    player->setPosition({0, 3, 0});
    manager->playerPreDeath = true;
    input.touchJoystick("Joystick", {0, 1});
    run(1);
    EXPECT_NEAR(position().y, 3, 1e-4f);
    EXPECT_LT(flatDistance({0, 3, 0}), 1e-4f);

    // Out of it again the player falls and walks.
    manager->playerPreDeath = false;
    // The stick is still held from before, so the walk needs no new input. A fall of 3 at 15 m/s²
    // takes about 0.63 s, which leaves time to land and walk on.
    run(1);
    EXPECT_NEAR(position().y, 0, 0.1f);
    EXPECT_GT(position().z, 1);
}

TEST_F(FirstPersonPlayerTest, TheTimeFactorMakesUpForASlowedGame) {
    // The distance goes with time scale × factor: 0.5 × 2 gives the normal 4, 0.5 × 1 gives half
    // of it, and a factor of 0 stops the player even at full game speed. The scale is set on every
    // call, so none inherits the last one's.
    auto walkedInOneRealSecond = [&](float timeScale, float factor) {
        scene().unloadAllButKept();
        time().setTimeScale(timeScale);
        build();
        step();
        fp->timeSpeedFactor = factor;
        input.touchJoystick("Joystick", {0, 1});
        run(0.5f);
        const vec3 from = position();
        run(1);
        input.releaseJoystick("Joystick");
        step();
        return flatDistance(from);
    };
    const float normal = walkedInOneRealSecond(1, 1);
    EXPECT_NEAR(normal, 4, 0.12f);
    EXPECT_NEAR(walkedInOneRealSecond(0.5f, 2), normal, 0.12f);
    EXPECT_NEAR(walkedInOneRealSecond(0.5f, 1), normal / 2, 0.12f);
    EXPECT_LT(walkedInOneRealSecond(1, 0), 1e-4f);
}

TEST_F(FirstPersonPlayerTest, TheRigWalksWhileThePlayerMoves) {
    build();
    step();
    EXPECT_FALSE(rig->getBool("walking"));
    input.touchJoystick("Joystick", {0, 1});
    run(0.3f);
    EXPECT_TRUE(rig->getBool("walking"));
    input.releaseJoystick("Joystick");
    run(0.3f);
    EXPECT_FALSE(rig->getBool("walking"));
}

TEST_F(FirstPersonPlayerTest, TouchPadTurnsTheBodyAndTiltsTheCameraWithinSixtyDegrees) {
    build();
    // The look component turns the same body and camera from the same touch pad; left on, it would
    // add its own turn to the angles checked here.
    look->setEnabled(false);
    step();
    input.dragTouchpad("Touchpad", {1.5f, 2});
    step();
    // A unit of drag is 12 degrees here: 1.5 gives a yaw of 18 and 2 a tilt of 24. A positive tilt
    // looks up, which the camera shows as 360 - 24 = 336 about x.
    EXPECT_NEAR(player->eulerAngles().y, 18, 0.01f);
    EXPECT_FLOAT_EQ(fp->rotation, 24);
    EXPECT_NEAR(camera->localEulerAngles().x, 360 - 24, 0.01f);
    input.dragTouchpad("Touchpad", {0, 10});
    step();
    // 24 + 120 = 144 is cut to 60, and the drag after it, 60 - 180 = -120, is cut to -60.
    EXPECT_FLOAT_EQ(fp->rotation, 60);
    input.dragTouchpad("Touchpad", {0, -15});
    step();
    EXPECT_FLOAT_EQ(fp->rotation, -60);
}

TEST_F(FirstPersonPlayerTest, WalksForwardWhereTheBodyFaces) {
    build();
    // The look sets the body's rotation from targets of its own, so it goes off before the body is
    // turned by hand.
    look->setEnabled(false);
    player->setLocalRotation(quatFromEuler({0, 90, 0}));
    step();
    input.touchJoystick("Joystick", {0, 1});
    run(1);
    // A yaw of 90 turns forward from +z to +x. More than 3, not 4, leaves room for getting up to
    // speed within the same second.
    EXPECT_GT(position().x, 3);
    EXPECT_NEAR(position().z, 0, 0.05f);
}

TEST_F(FirstPersonPlayerTest, RidingSpeedsUpToTheHorsesTopSpeed) {
    build();
    step();
    fp->onFoot = false;
    input.touchJoystick("Joystick", {1, 1}); // sideways input is ignored on horseback
    run(0.5f);
    EXPECT_EQ(fp->movingState, MovingSpeedState::OnHorse);
    // The horse gets 1.5 s in all before measuring, where the walking tests allow 0.5 s.
    run(1);
    const vec3 from = position();
    run(1);
    // The sideways push adds nothing: 8 forward, not the 8 × 1.414 that a diagonal would give on
    // foot, and no drift in x.
    EXPECT_NEAR(position().z - from.z, 8, 0.4f);
    EXPECT_NEAR(position().x, 0, 0.05f);
    input.releaseJoystick("Joystick");
    step(2);
    EXPECT_EQ(fp->movingState, MovingSpeedState::Standing);
}

} // namespace
} // namespace playertest
