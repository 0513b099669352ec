/*
 * Plays the game's own effect templates from the content folder through a full engine, without a
 * test scene. Each one is loaded, instantiated and stepped frame by frame until its node is gone,
 * while the particle count is followed to see that it sprayed and had run dry before removal.
 */
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/app/GameEngine.h"
#include "game/effects/DestroyAfterTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace effectstest {
namespace {

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// The shipped hit effects: each bursts at once and is removed only once its last particle has
// died, so none is cut off mid-spray and none lingers as an empty node.
TEST(EffectTemplates, EachPlaysOutThenGoes) {
    constexpr float kFrame = 0.02f;
    for (const char* name : {"Blood", "Dust", "BoneDust"}) {
        SCOPED_TRACE(name);
        auto engine = game::makeGameEngine({.engine = {.contentRoot = kContent, .echoLog = false}});
        std::vector<engine::ContentError> errors;
        engine::Node* effect = engine::ContentLoader(*engine).loadTemplate(
            kContent / "prefabs/effects" / (std::string(name) + ".json"), errors);
        ASSERT_NE(effect, nullptr) << errors.front().text();
        engine::Node& copy =
            engine->scene().instantiate(*effect, engine::vec3(1, 2, 3), engine::quat(1, 0, 0, 0));
        // Kept as a string of its own because the loop goes on looking for the node after it has
        // been removed.
        const std::string copyName = copy.name();
        const auto systems = copy.getComponentsInChildren<engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        // An emitting system with no particles counts 1 and one with 12 counts 13, so 0 means that
        // every system has finished. The pointers are good only while the copy exists, which the
        // loop checks before each call.
        auto alive = [&] {
            int particles = 0;
            for (const engine::ParticleSystem* ps : systems) {
                particles += ps->isAlive() ? 1 + ps->particleCount() : 0;
            }
            return particles;
        };
        engine->step(kFrame);
        int most = 0;
        int frames = 1;
        bool playedOut = false;
        // The limit of 500 frames, 10 s of 0.02 s each, ends the loop for an effect that never
        // goes.
        while (engine->scene().find(copyName) && frames < 500) {
            most = std::max(most, alive());
            // Overwritten every frame, so after the loop it tells the state in the last frame the
            // node was still there.
            playedOut = alive() == 0;
            engine->step(kFrame);
            ++frames;
        }
        EXPECT_GT(most, 1) << "it sprays";
        EXPECT_TRUE(playedOut) << "its particles all died before it went";
        EXPECT_LT(frames, 500) << "it goes";
    }
}

} // namespace
} // namespace effectstest
