#include "tests/game/player/PlayerFixture.h"

#include "game/core/StoredKeys.h"

#include <cmath>

namespace playertest {
namespace {

// The look alone: the movement's own touch-pad turning would act on the same nodes.
struct FirstPersonCameraLookTest : PlayerFixture {
    void SetUp() override {
        build();
        fp->setEnabled(false);
        step();
    }
    static float pitch(const Node& n) {
        const quat q = n.localRotation();
        return glm::degrees(2 * std::atan2(q.x, q.w));
    }
    static float yaw(const Node& n) {
        const quat q = n.localRotation();
        return glm::degrees(2 * std::atan2(q.y, q.w));
    }
    void drag(vec2 delta) {
        input.dragTouchpad("Touchpad", delta);
        step();
    }
};

TEST_F(FirstPersonCameraLookTest, TheTiltStopsAtTheClamp) {
    drag({0, 20});
    EXPECT_NEAR(pitch(*camera), -40, 0.01f);
    drag({0, 40});
    EXPECT_NEAR(pitch(*camera), -90, 0.01f);
    // Held at the limit, not wound up past it.
    drag({0, -15});
    EXPECT_NEAR(pitch(*camera), -60, 0.01f);
    drag({0, -100});
    EXPECT_NEAR(pitch(*camera), 90, 0.01f);
}

TEST_F(FirstPersonCameraLookTest, TheTiltIsFreeWithoutTheClamp) {
    look->clampVerticalRotation = false;
    drag({0, 30});
    drag({0, 30});
    EXPECT_NEAR(std::abs(pitch(*camera)), 120, 0.01f);
}

TEST_F(FirstPersonCameraLookTest, TheBodyTurnsBySensitivity) {
    look->XSensitivity = 3;
    drag({5, 0});
    EXPECT_NEAR(yaw(*player), 15, 0.01f);
    EXPECT_NEAR(pitch(*camera), 0, 0.01f);
}

TEST_F(FirstPersonCameraLookTest, RidingLevelsTheCamera) {
    drag({0, 10});
    EXPECT_NEAR(pitch(*camera), -20, 0.01f);
    fp->onFoot = false;
    drag({0, 10});
    EXPECT_NEAR(pitch(*camera), 0, 0.01f);
}

TEST_F(FirstPersonCameraLookTest, SmoothingEasesAndWaitsForTheTimeFactor) {
    look->smooth = true;
    look->timeSpeedFactor = 0;
    for (int i = 0; i < 10; ++i) {
        drag({2, 0}); // 4 degrees a frame
    }
    EXPECT_NEAR(yaw(*player), 0, 1e-4f);

    // The targets kept accumulating: the view catches up once time runs for it again.
    look->timeSpeedFactor = 1;
    step();
    EXPECT_NEAR(yaw(*player), 40 * 5 * kFrame, 0.1f); // a tenth of the way in one frame
    run(2);
    EXPECT_NEAR(yaw(*player), 40, 0.1f);
}

TEST_F(FirstPersonCameraLookTest, DisabledItFreezesAndResumesFromItsTargets) {
    drag({5, 0});
    look->setEnabled(false);
    drag({5, 0});
    EXPECT_NEAR(yaw(*player), 10, 0.01f);
    look->setEnabled(true);
    drag({5, 0});
    EXPECT_NEAR(yaw(*player), 20, 0.01f);
}

// The mouse and the right stick turn the view by the player's own settings, stored in degrees per
// 1,000 px and per second held over (0: the default, 120); a finger keeps the touch pad's rule.
TEST_F(FirstPersonCameraLookTest, TheMouseAndTheStickTurnByThePlayersSensitivity) {
    struct Case {
        const char* what;
        float mouse;
        float stick;
        int mouseInvert;
        int stickInvert;
        float mouseTurn; // 1,000 px to the right and 250 up
        float mousePitch;
        float stickTurn; // half a second held right, then 0.3 s held up
        float stickPitch;
    };
    const Case cases[] = {
        {"the defaults", 0, 0, 0, 0, 120, -30, 60, -36},
        {"chosen", 90, 200, 0, 0, 90, -22.5f, 100, -60},
        {"the mouse inverted", 90, 200, 1, 0, 90, 22.5f, 100, -60},
        {"the stick inverted", 0, 60, 0, 1, 120, -30, 30, 18},
    };
    const auto turnSince = [&](quat before) {
        const quat q = glm::inverse(before) * player->localRotation();
        return glm::degrees(std::remainder(2 * std::atan2(q.y, q.w), 2 * glm::pi<float>()));
    };
    const auto holdStick = [&](ControllerAxis axis, float value, float seconds) {
        input.controllerAxis(axis, value);
        run(seconds);
        input.controllerAxis(axis, 0);
        step();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->settings().setFloat(keys::kMouseSensitivity, c.mouse);
        engine->settings().setFloat(keys::kStickSensitivity, c.stick);
        engine->settings().setInt(keys::kMouseInvert, c.mouseInvert);
        engine->settings().setInt(keys::kStickInvert, c.stickInvert);
        look->readLookSettings();
        const quat start = player->localRotation();

        input.moveMouse({1000, 250});
        step();
        EXPECT_NEAR(turnSince(start), c.mouseTurn, 0.01f);
        EXPECT_NEAR(pitch(*camera), c.mousePitch, 0.01f);
        input.moveMouse({-1000, -250});
        step();
        EXPECT_NEAR(turnSince(start), 0, 0.01f);
        EXPECT_NEAR(pitch(*camera), 0, 0.01f);

        holdStick(ControllerAxis::RightX, 1, 0.5f);
        EXPECT_NEAR(turnSince(start), c.stickTurn, 0.01f);
        holdStick(ControllerAxis::RightY, 1, 0.3f);
        EXPECT_NEAR(pitch(*camera), c.stickPitch, 0.01f);
        holdStick(ControllerAxis::RightX, -1, 0.5f);
        holdStick(ControllerAxis::RightY, -1, 0.3f);
        EXPECT_NEAR(turnSince(start), 0, 0.01f);
        EXPECT_NEAR(pitch(*camera), 0, 0.01f);
    }

    // A finger on the touch pad keeps the view's own 2 degrees a unit, whatever was chosen.
    const float before = yaw(*player);
    drag({5, 0});
    EXPECT_NEAR(yaw(*player) - before, 10, 0.01f);
}

} // namespace
} // namespace playertest
