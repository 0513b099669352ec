#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/app/GameEngine.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace gametest {

// The game's engine with a shipped scene loaded by name from the build list, as the game loads
// it, and stepped once so that everything in it has started.
inline std::unique_ptr<engine::Engine> playShipped(const std::string& scene) {
    auto made = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    if (!made->scenes().loadBuildList() || !made->scenes().loadNow(scene).empty()) {
        throw std::runtime_error("the shipped scene " + scene + " does not load");
    }
    made->step(1.0f / 60);
    return made;
}

} // namespace gametest
