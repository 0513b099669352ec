#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/effects/LighthouseManager.h"
#include "tests/game/effects/LightsScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lightstest {
namespace {

using game::LighthouseManager;

struct Beacon {
    explicit Beacon(LightsScene& level)
        : lamp(*level.place("effects/Lighthouse.json").findChild("Lamp")),
          manager(*lamp.getComponent<LighthouseManager>()),
          light(*lamp.getComponent<engine::Light>()),
          fire(*lamp.findChild("Fire")->getComponent<engine::ParticleSystem>()) {}
    float yaw() const { return lamp.eulerAngles().y; }

    engine::Node& lamp;
    LighthouseManager& manager;
    engine::Light& light;
    engine::ParticleSystem& fire;
};

// The shipped beacon starts at range 50 and emission 5: the fire kindles first, the light
// reaches out only once the fire has passed 10, and the lamp turns only once the range has
// passed 60; then it turns at its speed and both grow to their full values and stop.
TEST(LighthouseManager, KindlesThenReachesOutThenTurns) {
    LightsScene level;
    Beacon beacon(level);
    ASSERT_EQ(beacon.light.range, 50);
    ASSERT_EQ(beacon.fire.emissionRate, 5);
    const float startYaw = beacon.yaw();
    float lastEmission = beacon.fire.emissionRate;
    bool reachedOut = false;
    bool turned = false;
    for (int frame = 0; frame < 34 / LightsScene::kFrame; ++frame) {
        const float emissionBefore = beacon.fire.emissionRate;
        const float rangeBefore = beacon.light.range;
        level.step();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        if (beacon.light.range != rangeBefore) {
            ASSERT_GT(emissionBefore, 10) << "the light waits for the fire";
            reachedOut = true;
        }
        if (std::abs(beacon.yaw() - startYaw) > 1e-3f && !turned) {
            ASSERT_GT(beacon.light.range, 60) << "it turns only past 60";
            turned = true;
        }
        ASSERT_GE(beacon.fire.emissionRate, lastEmission);
        lastEmission = beacon.fire.emissionRate;
    }
    EXPECT_TRUE(reachedOut);
    EXPECT_TRUE(turned);
    EXPECT_NEAR(beacon.fire.emissionRate, LighthouseManager::kFullEmission, 0.06f);
    EXPECT_NEAR(beacon.light.range, LighthouseManager::kFullRange, 0.03f);

    // Turning at 30 degrees a second.
    const engine::vec3 before = beacon.lamp.forward();
    level.run(1);
    const float turnedBy = glm::degrees(std::acos(glm::dot(before, beacon.lamp.forward())));
    EXPECT_NEAR(turnedBy, beacon.manager.rotatingSpeed, 0.01f);
    EXPECT_NEAR(beacon.lamp.up().y, 1, 1e-5f) << "about the world's up axis";
}

// The intro cinematic sets it ablaze at once and turns it one frame's step.
TEST(LighthouseManager, TheIntroSetsItAblazeAtOnce) {
    LightsScene level;
    Beacon beacon(level);
    level.step();
    const engine::vec3 before = beacon.lamp.forward();
    beacon.manager.IntroCinematicRotate();
    EXPECT_EQ(beacon.light.range, 80);
    EXPECT_EQ(beacon.fire.emissionRate, 32);
    const float turnedBy = glm::degrees(std::acos(glm::dot(before, beacon.lamp.forward())));
    EXPECT_NEAR(turnedBy, LightsScene::kFrame * beacon.manager.rotatingSpeed, 0.01f);
}

} // namespace
} // namespace lightstest
