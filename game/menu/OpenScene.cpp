/*
 * Passes scene names to the scene manager, from a direct call or from a trigger entry, whoever
 * entered.
 */
#include "game/menu/OpenScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace game {

void OpenScene::openScene(const std::string& scene) {
    engine().scenes().loadScene(scene);
}

void OpenScene::onTriggerEnter(engine::Node&) {
    if (loadOnTrigger) {
        openScene(Scene);
    }
}

} // namespace game
