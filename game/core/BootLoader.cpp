/*
 * Moves on to the scene with the configured build index as soon as the component starts.
 */
#include "game/core/BootLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <string>

namespace game {

void BootLoader::start() {
    engine::SceneManager& scenes = node().scene().engine().scenes();
    // An empty name means the index is not listed; the game then logs a warning and stays here.
    if (scenes.sceneNameAt(nextScene).empty()) {
        log().warning("BootLoader on " + node().path() + ": the build list has no scene " +
                      std::to_string(nextScene) + " to start");
        return;
    }
    scenes.loadScene(nextScene);
}

} // namespace game
