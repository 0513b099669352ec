#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/core/PlayerStats.h"
#include "game/effects/FirelightFlicker.h"
#include "game/effects/FireplaceFireController.h"
#include "game/effects/PointLightLODe.h"
#include "game/items/Usable.h"
#include "tests/game/levels/ShippedLevel.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lightstest {
namespace {

using engine::Node;
using gametest::must;

void run(engine::Engine& engine, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine.step(1.0f / 60);
    }
}

// The courtyard's two torches wait with their flicker, then start it at moments of their own,
// and their glow wavers; the hearth by the west wall burns down while the player is at the
// start, and is lit again by using it, and then keeps burning and warms the player beside it.
TEST(ShippedLights, TheCourtyardsTorchesFlickerAndItsFireplaceIsRelit) {
    const auto made = gametest::playShipped("chapter1");
    engine::Scene& scene = made->scene();
    Node& player = must(scene.find("[Player]"));
    auto& stats = *player.getComponent<game::PlayerStats>();
    engine::Animator* torches[] = {
        must(scene.find("World/Torch Left/Flame")).getComponent<engine::Animator>(),
        must(scene.find("World/Torch Right/Flame")).getComponent<engine::Animator>()};
    engine::Light* glows[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(torches[i], nullptr);
        EXPECT_FALSE(torches[i]->enabled()) << "waiting";
        Node& glow = must(torches[i]->node().parent()->findChild("Glow"));
        ASSERT_NE(glow.getComponent<game::FirelightFlicker>(), nullptr);
        glows[i] = glow.getComponent<engine::Light>();
    }
    float low = 100, high = 0;
    for (int frame = 0; frame < 90; ++frame) {
        made->step(1.0f / 60);
        for (engine::Light* glow : glows) {
            low = std::min(low, glow->intensity);
            high = std::max(high, glow->intensity);
        }
    }
    EXPECT_TRUE(torches[0]->enabled() && torches[1]->enabled()) << "both flicker by 1.5 s";
    EXPECT_GT(high - low, 0.2f);

    Node& fireplace = must(scene.find("Lights/Fireplace"));
    auto& hearth = *fireplace.getComponent<game::FireplaceFireController>();
    auto& flame = *must(fireplace.findChild("Fire/Flame")).getComponent<engine::ParticleSystem>();
    run(*made, 4);
    EXPECT_EQ(flame.emissionRate, 0) << "out after 5 s with the player away";
    EXPECT_FALSE(stats.atFire);

    player.setPosition(fireplace.transformPoint({0, 0.05f, 2.2f}));
    run(*made, 0.2f);
    EXPECT_TRUE(hearth.hasPlayerInRadius());
    must(fireplace.findChild("Firebox")).getComponent<game::Usable>()->use();
    run(*made, 3);
    EXPECT_EQ(flame.emissionRate, game::FireplaceFireController::kLitEmission);
    EXPECT_TRUE(stats.atFire);

    player.setPosition({0, 0.05f, -7});
    run(*made, 0.2f);
    EXPECT_FALSE(hearth.hasPlayerInRadius());
    EXPECT_FALSE(stats.atFire);
    EXPECT_LT(flame.emissionRate, game::FireplaceFireController::kLitEmission);
}

// On the forest road the far torches are dark and the near ones lit as the player sets out, and
// the bandits' camp fire wavers.
TEST(ShippedLights, TheRoadsFarTorchesAreDarkAndTheCampFireFlickers) {
    const auto made = gametest::playShipped("chapter2");
    engine::Scene& scene = made->scene();
    ASSERT_NE(must(scene.find("Lights")).getComponent<game::PointLightLODe>(), nullptr);
    const auto glowOf = [&](const std::string& torch) {
        return must(scene.find("Lights/Road Torches/" + torch + "/Glow"))
            .getComponent<engine::Light>();
    };
    EXPECT_TRUE(glowOf("Road Torch (0)")->enabled());
    EXPECT_FALSE(glowOf("Road Torch (4)")->enabled());

    engine::Light& camp = *must(scene.find("Lights/Camp Fire/Glow")).getComponent<engine::Light>();
    float low = 100, high = 0;
    for (int frame = 0; frame < 60; ++frame) {
        made->step(1.0f / 60);
        low = std::min(low, camp.intensity);
        high = std::max(high, camp.intensity);
    }
    EXPECT_GT(high - low, 0.2f);
}

} // namespace
} // namespace lightstest
