/*
 * Gives each test its own running game engine and references to its local backends, so a test can
 * set conditions such as a failing advert or no network and then read the settings and the log.
 * Game time moves only when a test calls step or run, which makes timings repeatable to the frame.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/LocalApplication.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/settings/Settings.h"
#include "game/app/GameEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace servicestest {

using namespace engine;

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// The game's engine over the shipped content, so that the achievement identifiers and the
// adverts' timings are those of content/config/platform.json, with the local backends it
// installs. Frames run at 50 per second.
struct ServicesFixture : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Engine> engine =
        game::makeGameEngine({.engine = {.contentRoot = kContent, .echoLog = false}});
    // These references are taken from the engine, so they must stay declared after it. The casts
    // are unchecked: they hold only while makeGameEngine installs exactly these local types.
    LocalGameServices& platform = static_cast<LocalGameServices&>(*engine->service<GameServices>());
    LocalAdverts& adverts = static_cast<LocalAdverts&>(*engine->service<Adverts>());
    LocalApplication& application = static_cast<LocalApplication&>(*engine->service<Application>());

    Scene& scene() { return engine->scene(); }
    Settings& settings() { return engine->settings(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose one: 2.5
    // s is 125 frames, 0.66 s is 33.
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Matches the whole text of a line; for a fragment use loggedContaining.
    int timesLogged(const std::string& text) const {
        const auto& lines = engine->log().captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const LogLine& l) { return l.text == text; }));
    }
    bool logged(const std::string& text) const { return timesLogged(text) > 0; }
    bool loggedContaining(const std::string& part) const {
        const auto& lines = engine->log().captured();
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(part) != std::string::npos;
        });
    }
};

} // namespace servicestest
