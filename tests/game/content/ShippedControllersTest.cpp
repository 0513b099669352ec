#include "engine/animation/AnimationCheck.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every animation controller the game ships names parameters, states and event operations that
// exist, the operations being the game's own components'.
TEST(ShippedControllers, CheckClean) {
    const std::filesystem::path root = std::filesystem::path(NC_SOURCE_DIR) / "content";
    engine::Engine scratch(engine::EngineOptions{.contentRoot = root, .echoLog = false});
    game::registerGameComponents(scratch.registry());
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "animations")) {
        std::vector<std::string> faults;
        for (const engine::ContentError& e :
             engine::checkAnimationFile(scratch.registry(), entry.path())) {
            faults.push_back(e.text());
        }
        EXPECT_EQ(faults, std::vector<std::string>{}) << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
