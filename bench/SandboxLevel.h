#pragma once

// The player sandbox as the game runs it headless: the real scene file with the player, the HUD,
// the game manager and the items, on the engine the game makes, with or without the physics
// world.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameEngine.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace benchlevel {

// The game's engine, before any scene; the log is not kept, so long runs do not grow.
inline std::unique_ptr<engine::Engine> makeGameEngine(bool physics) {
    game::GameEngineOptions options;
    options.engine.echoLog = false;
    options.engine.contentRoot = std::filesystem::path(NC_SOURCE_CONTENT_DIR);
    options.captureLog = false;
    options.physics = physics;
    return game::makeGameEngine(options);
}

inline void loadSandboxInto(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    if (!scenes.loadBuildList() || !scenes.loadNow("sandbox").empty()) {
        throw std::runtime_error("the sandbox cannot be loaded");
    }
}

inline std::unique_ptr<engine::Engine> loadSandbox(bool physics) {
    auto engine = makeGameEngine(physics);
    loadSandboxInto(*engine);
    return engine;
}

} // namespace benchlevel
