#pragma once

// The player sandbox as the game runs it headless: the real scene file with the player, the HUD,
// the game manager and the items, and the services the game installs, with or without the
// physics world.

#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformConfig.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace benchlevel {

// The engine with its services, before any scene.
inline std::unique_ptr<engine::Engine> makeGameEngine(bool physics) {
    engine::EngineOptions eo;
    eo.echoLog = false;
    eo.contentRoot = std::filesystem::path(NC_SOURCE_CONTENT_DIR);
    auto engine = std::make_unique<engine::Engine>(eo);
    game::registerGameComponents(engine->registry());
    auto& input = engine->addService(std::make_unique<engine::Input>(*engine));
    if (!input.loadBindings(eo.contentRoot / "input" / "bindings.json").empty()) {
        throw std::runtime_error("the bindings cannot be read");
    }
    engine->addService(std::make_unique<engine::Screen>(1280, 720));
    engine->addService(std::make_unique<engine::UiSystem>(*engine));
    engine->addService(std::make_unique<engine::UiInputBridge>(*engine));
    if (physics) {
        engine->addService(std::make_unique<engine::PhysicsWorld>(*engine));
    }
    engine->addService(std::make_unique<engine::Animation>(*engine));
    engine::installAudio(*engine);
    engine::installPlatformServices(*engine, engine::PlatformConfig{});
    return engine;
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
