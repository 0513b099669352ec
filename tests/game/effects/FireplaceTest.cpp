#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/effects/FireplaceFireController.h"
#include "game/items/Usable.h"
#include "tests/game/effects/LightsScene.h"

#include <gtest/gtest.h>

namespace lightstest {
namespace {

using game::FireplaceFireController;

// The shipped fireplace, lit, with the parts a test reads.
struct Fireplace {
    explicit Fireplace(LightsScene& level)
        : node(level.place("effects/Fireplace.json", {4, 0, 0})),
          controller(*node.getComponent<FireplaceFireController>()),
          flame(*node.findChild("Fire/Flame")->getComponent<engine::ParticleSystem>()),
          glow(*node.findChild("Fire/Glow")->getComponent<engine::Light>()),
          hearth(*node.findChild("Firebox")->getComponent<game::Usable>()) {
        level.step();
    }
    engine::Node& node;
    FireplaceFireController& controller;
    engine::ParticleSystem& flame;
    engine::Light& glow;
    game::Usable& hearth;
};

// Nobody by it: the fire loses 2 a second and the light shows a tenth of what is left, so a lit
// fire is out after 5 s and stays out at 0.
TEST(FireplaceFireController, BurnsDownWhileThePlayerIsAwayAndGoesOut) {
    LightsScene level;
    Fireplace fire(level);
    EXPECT_NEAR(fire.flame.emissionRate, 10, 0.05f);
    EXPECT_NEAR(fire.glow.intensity, 1, 0.005f);
    level.run(2.5f);
    EXPECT_NEAR(fire.flame.emissionRate, 5, 0.05f);
    EXPECT_NEAR(fire.glow.intensity, 0.5f, 0.005f);
    level.run(2.6f);
    EXPECT_EQ(fire.flame.emissionRate, 0);
    EXPECT_EQ(fire.glow.intensity, 0);
    level.run(1);
    EXPECT_EQ(fire.flame.emissionRate, 0) << "never below nothing";
}

// With the player in its radius it keeps burning; an NPC there does not tend it. Once the
// player leaves it burns down again.
TEST(FireplaceFireController, KeepsBurningWhileThePlayerIsBesideIt) {
    LightsScene level;
    Fireplace fire(level);
    engine::Node& npc = level.scene().createNode("Bandit");
    npc.setTag("Npc");
    fire.node.dispatchTriggerEnter(level.player());
    fire.node.dispatchTriggerEnter(npc);
    EXPECT_TRUE(fire.controller.hasPlayerInRadius());
    EXPECT_TRUE(fire.controller.hasNpcsInRadius());
    const float lit = fire.flame.emissionRate;
    level.run(5);
    EXPECT_EQ(fire.flame.emissionRate, lit);
    EXPECT_NEAR(fire.glow.intensity, lit / 10, 1e-6f);

    fire.node.dispatchTriggerExit(level.player());
    EXPECT_FALSE(fire.controller.hasPlayerInRadius());
    EXPECT_TRUE(fire.controller.hasNpcsInRadius());
    level.run(5.1f);
    EXPECT_EQ(fire.flame.emissionRate, 0) << "the NPC beside it lets it go out";
    fire.node.dispatchTriggerExit(npc);
    EXPECT_FALSE(fire.controller.hasNpcsInRadius());
}

// Using the hearth lights it again: the fire is back at 10 at once and the light gains the
// frame's delta, then follows the fire from the next frame.
TEST(FireplaceFireController, UsingTheHearthRelightsIt) {
    LightsScene level;
    Fireplace fire(level);
    level.run(6);
    ASSERT_EQ(fire.glow.intensity, 0);
    fire.hearth.use();
    EXPECT_EQ(fire.flame.emissionRate, FireplaceFireController::kLitEmission);
    EXPECT_NEAR(fire.glow.intensity, LightsScene::kFrame, 1e-6f);
    level.step();
    EXPECT_NEAR(fire.glow.intensity, (10 - 2 * LightsScene::kFrame) / 10, 1e-5f);

    // A light already at 1 is not raised past it.
    fire.node.dispatchTriggerEnter(level.player());
    fire.controller.LightTheFire();
    level.step();
    ASSERT_EQ(fire.glow.intensity, 1);
    fire.controller.LightTheFire();
    EXPECT_EQ(fire.glow.intensity, 1);
}

} // namespace
} // namespace lightstest
