/*
 * Hides the armoury's widgets below the menu's canvas, then searches the nodes from the manager
 * down and hands control to the first carousel found. The two lookups are independent, so a scene
 * without the canvas still reaches the carousel.
 */
#include "game/menu/MenuButtonPlay.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/armoury/ItemManager.h"
#include "game/menu/MenuPaths.h"

#include <vector>

namespace game {

namespace {

// The first carousel at or below `node`, depth first: the chapters' own, on "Manager" itself,
// before the weapons' and the shields' below it.
ItemManager* firstCarousel(const engine::Node& node) {
    if (ItemManager* own = node.getComponent<ItemManager>()) {
        return own;
    }
    // The recursion finishes one child's whole subtree before it tries the next, so the order of
    // children decides which carousel wins.
    for (const auto& child : node.children()) {
        if (ItemManager* found = firstCarousel(*child)) {
            return found;
        }
    }
    return nullptr;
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
    const engine::Node* manager = scene().find(paths::kArmouryManager);
    // A missing manager node and a manager with no carousel at or below it both end in the
    // warning.
    if (ItemManager* carousel = manager ? firstCarousel(*manager) : nullptr) {
        carousel->play();
    } else {
        log().warning("MenuButtonPlay on " + node().path() +
                      " starts nothing: no carousel below \"Manager\" plays");
    }
}

} // namespace game
