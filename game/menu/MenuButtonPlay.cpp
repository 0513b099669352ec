#include "game/menu/MenuButtonPlay.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/menu/MenuPaths.h"

#include <vector>

namespace game {

namespace {

// The first carousel manager at or below `node`, depth first, that takes the call.
bool playFirstCarousel(engine::Node& node) {
    for (const auto& component : node.components()) {
        if (component->typeName() == paths::kItemManagerType && component->tryCall("play", {})) {
            return true;
        }
    }
    for (const auto& child : node.children()) {
        if (playFirstCarousel(*child)) {
            return true;
        }
    }
    return false;
}

} // namespace

void MenuButtonPlay::PlayGame() {
    if (engine::Node* canvas = scene().find(paths::kCanvas)) {
        for (const std::string_view path :
             {paths::kArmouryPanel, paths::kArmouryGatesBack, paths::kArmouryHeader,
              paths::kArmouryLeftText, paths::kArmouryLogin, paths::kArmouryLanguageButton}) {
            if (engine::Node* shown = canvas->findChild(path)) {
                shown->setActive(false);
            }
        }
    }
    engine::Node* manager = scene().find(paths::kArmouryManager);
    if (!manager || !playFirstCarousel(*manager)) {
        log().warning("MenuButtonPlay on " + node().path() +
                      " starts nothing: no carousel below \"Manager\" plays");
    }
}

} // namespace game
