#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"
#include "game/combat/PlayerDeathCamera.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

struct SandboxDeathTest : ::testing::Test {
    std::unique_ptr<Engine> made = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    Engine& engine = *made;
    game::PlayerStats* stats = nullptr;
    game::GameManager* manager = nullptr;

    void SetUp() override {
        engine.settings().setInt("Crest_disabled", 1);
        ASSERT_TRUE(engine.scenes().loadBuildList());
        ASSERT_TRUE(engine.scenes().loadNow("sandbox").empty());
        step(2);
        stats = find("[Player]").getComponent<game::PlayerStats>();
        manager = find("[GameManager]").getComponent<game::GameManager>();
        ASSERT_TRUE(stats && manager);
        stats->currentHealth = 0;
        step();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.step(1.0f / 50);
        }
    }
    Node& find(const std::string& path) {
        Node* at = engine.scene().find(path);
        if (!at) {
            throw std::runtime_error("the sandbox has no " + path);
        }
        return *at;
    }
    void click(const std::string& path) { find(path).dispatchPointerClick({}); }
};

// The shipped death window offers the first resurrection; its button plays a rewarded video,
// and the video watched to the end brings the player back with three quarters of the maximum
// for a moment of immortality. A video closed early brings nothing, and the button works again.
TEST_F(SandboxDeathTest, TheFirstResurrectionsButton) {
    Node& window = find("_UICanvasGame/PreDeathWindow");
    ASSERT_TRUE(window.activeSelf());
    ASSERT_TRUE(find("_UICanvasGame/PreDeathWindow/Watch75").activeSelf());
    EXPECT_FALSE(find("_UICanvasGame/PreDeathWindow/Watch50").activeSelf());
    auto& adverts = static_cast<LocalAdverts&>(*engine.service<Adverts>());
    click("_UICanvasGame/PreDeathWindow/Watch75");
    step(2);
    ASSERT_TRUE(adverts.overlay());
    adverts.closeOverlay();
    step(2);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(stats->currentHealth, 0);

    click("_UICanvasGame/PreDeathWindow/Watch75");
    step();
    ASSERT_TRUE(adverts.overlay());
    for (int i = 0; i < 1000 && adverts.overlay(); ++i) {
        step();
    }
    step();
    EXPECT_FALSE(window.activeSelf());
    EXPECT_EQ(stats->currentHealth, stats->maxHealth * 3 / 4);
    EXPECT_TRUE(manager->playerImmortal);
    EXPECT_FALSE(manager->playerPreDeath);
    EXPECT_EQ(engine.settings().getInt("ResurrectWatch"), 1);
}

// Giving up is real death: the count starts again and the death camera falls to the ground.
TEST_F(SandboxDeathTest, GivingUpLetsTheDeathCameraFall) {
    Node& rig = find("[Player]/DeathCam");
    auto* fall = rig.getComponent<game::PlayerDeathCamera>();
    ASSERT_TRUE(fall);
    // Until then the rig rides with the player.
    Node& player = find("[Player]");
    const vec3 offset = rig.position() - player.position();
    player.setPosition(player.position() + vec3(2, 0, 1));
    step(10);
    EXPECT_LT(glm::length(rig.position() - player.position() - offset), 0.01f);
    click("_UICanvasGame/PreDeathWindow/GiveUp");
    step();
    EXPECT_EQ(engine.settings().getInt("ResurrectWatch"), 0);
    EXPECT_FALSE(find("[Player]").activeSelf());
    EXPECT_TRUE(fall->isActiveAndEnabled());
    for (int i = 0; i < 250 && !fall->grounded; ++i) {
        step();
    }
    EXPECT_TRUE(fall->grounded);
}

} // namespace
