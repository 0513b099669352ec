#pragma once

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformConfig.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platformtest {

// A configuration with the ten achievements, 02 incremental over 3 steps.
inline engine::PlatformConfig testConfig() {
    engine::PlatformConfig config;
    config.storeUrl = "https://ninechapters.example/store";
    config.languages = {"en", "de", "fr"};
    for (int n = 1; n <= engine::PlatformConfig::kAchievementCount; ++n) {
        config.achievements.push_back(
            {engine::achievementName(n), "id_" + std::to_string(n), n == 2 ? 3 : 0});
    }
    config.interstitialSeconds = 1;
    config.rewardedSeconds = 2;
    return config;
}

// An engine with a data directory of its own, a quiet captured log and the engine's
// components registered.
class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() { restart(); }

    // A new engine over the same data directory, as at the next launch.
    void restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.dirs = {.data = dir_.path() / "data"}, .echoLog = false});
        engine_->log().startCapture();
        engine::registerEngineComponents(engine_->registry());
    }

    void step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine_->step(delta);
        }
    }

    bool logged(const std::string& text) const { return engine_->log().hasLine(text); }
    bool loggedContaining(const std::string& part) const {
        for (const engine::LogLine& line : engine_->log().captured()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testsupport::ScratchDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace platformtest
