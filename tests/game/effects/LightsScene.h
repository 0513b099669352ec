#pragma once

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/app/GameEngine.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lightstest {

inline const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// A bare level for the lights: the level's roles and a player tagged as one, on the game's own
// engine over the shipped content (no physics, so triggers are told by hand), stepped at 50
// frames a second.
class LightsScene {
public:
    static constexpr float kFrame = 0.02f;

    LightsScene() {
        scene().createNode(std::string(game::paths::kGameManager)).addComponent<game::Level>();
        player_ = &scene().createNode(std::string(game::paths::kPlayer));
        player_->setTag(std::string(game::paths::kPlayerTag));
    }

    engine::Scene& scene() { return engine->scene(); }
    engine::Node& player() { return *player_; }

    // A copy of a shipped prefab (a path below content/prefabs) at `at`.
    engine::Node& place(const std::string& prefab, const engine::vec3& at = engine::vec3(0)) {
        std::vector<engine::ContentError> errors;
        engine::Node* made =
            engine::ContentLoader(*engine).loadTemplate(kContent / "prefabs" / prefab, errors);
        if (!made) {
            throw std::runtime_error(errors.empty() ? prefab : errors.front().text());
        }
        return scene().instantiate(*made, at, engine::quat(1, 0, 0, 0));
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

    std::unique_ptr<engine::Engine> engine =
        game::makeGameEngine({.engine = {.contentRoot = kContent, .echoLog = false},
                              .physics = false,
                              .navigation = false,
                              .sound = false});

private:
    engine::Node* player_ = nullptr;
};

} // namespace lightstest
