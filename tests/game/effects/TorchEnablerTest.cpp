/*
 * Places twelve shipped torches in a bare level and records the frame on which each one's animator
 * comes on, once at full and once at half time scale. The wait has to follow game time, so the
 * half-speed pass steps twice as many frames to cover the same span.
 */
#include "game/effects/TorchEnabler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "tests/game/effects/LightsScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lightstest {
namespace {

// Shipped torches wait with their flicker off, each switches it on somewhere from 0.1 to 1.4 s
// of game time on, and a row of them does not start together.
TEST(TorchEnabler, EachTorchWaitsItsOwnWhileThenStartsItsFlicker) {
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        LightsScene level;
        level.engine->time().setTimeScale(timeScale);
        std::vector<engine::Animator*> flickers;
        for (int i = 0; i < 12; ++i) {
            engine::Node& torch =
                level.place("effects/Torch.json", {static_cast<float>(3 * i), 0, 0});
            flickers.push_back(torch.getComponentInChildren<engine::Animator>(true));
            ASSERT_FALSE(flickers.back()->enabled());
        }
        std::set<int> startFrames;
        // Both passes cover 1.5 s of game time: 1.5 / 0.02 / 1 is 75 frames, and 1.5 / 0.02 / 0.5
        // is 150.
        const int frames = static_cast<int>(1.5f / LightsScene::kFrame / timeScale);
        for (int frame = 1; frame <= frames; ++frame) {
            level.step();
            const float gameTime = frame * LightsScene::kFrame * timeScale;
            for (engine::Animator*& flicker : flickers) {
                if (flicker && flicker->enabled()) {
                    EXPECT_GE(gameTime, game::TorchEnabler::kShortestWait - 1e-4f);
                    startFrames.insert(frame);
                    // Clearing the slot through the reference counts each torch once, and a slot
                    // still set after the loop marks a torch that did not start.
                    flicker = nullptr;
                }
            }
        }
        for (engine::Animator* flicker : flickers) {
            EXPECT_EQ(flicker, nullptr) << "every torch flickers by 1.4 s";
        }
        EXPECT_GE(startFrames.size(), 6u) << "they start at different moments";
    }
}

} // namespace
} // namespace lightstest
