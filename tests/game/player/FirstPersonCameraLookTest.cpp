#include "tests/game/player/PlayerFixture.h"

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

} // namespace
} // namespace playertest
