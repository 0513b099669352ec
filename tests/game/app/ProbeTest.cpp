#include "game/app/Probe.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"

#include <gtest/gtest.h>

namespace {

// The run's own probes read the store, the clock and the scene in any scene, never fault, and
// read a stored key as its table's type: the coins as a float, a chapter's key as an integer.
TEST(Probe, RunProbesReadTheStoreTheClockAndTheScene) {
    game::GameEngineOptions options;
    options.engine = engine::EngineOptions{.contentRoot = std::string(NC_SOURCE_DIR) + "/content",
                                           .echoLog = false};
    const auto made = game::makeGameEngine(options);
    engine::Engine& e = *made;
    e.settings().setFloat("Coins", 2.5f);
    e.settings().setInt("Chapter II:", 1);
    e.time().setTimeScale(0.0001f);

    const auto read = [&](const std::string& text) {
        const auto probe = game::Probe::parse(text);
        EXPECT_TRUE(probe) << text;
        EXPECT_EQ(probe->fault(e.scene()), "") << text;
        return probe->read(e.scene());
    };
    EXPECT_EQ(read("Settings:Coins"), 2.5);
    EXPECT_TRUE(read("Settings:Coins").is_number_float());
    EXPECT_EQ(read("Settings:Chapter II:"), 1);
    EXPECT_TRUE(read("Settings:Chapter II:").is_number_integer());
    EXPECT_EQ(read("Settings:never written"), 0);
    EXPECT_NEAR(read("Time:timeScale").get<double>(), 0.0001, 1e-9);
    EXPECT_EQ(read("Scene:buildIndex"), -1);

    for (const char* bad : {"Time:bogus", "Scene:", "Settings:"}) {
        EXPECT_FALSE(game::Probe::parse(bad)) << bad;
    }
}

} // namespace
