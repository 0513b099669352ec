#include "game/items/OnScreenButtons.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

void showPair(engine::Scene& scene, const char* button, const char* greyed, bool usable) {
    if (engine::Node* n = scene.find(greyed)) {
        n->setActive(!usable);
    }
    if (engine::Node* n = scene.find(button)) {
        n->setActive(usable);
    }
}

} // namespace

void OnScreenButtons::showAttack(engine::Scene& scene, bool usable) {
    showPair(scene, "fireBtn", "fireBtnFalse", usable);
}

void OnScreenButtons::showBlock(engine::Scene& scene, bool usable) {
    showPair(scene, "jumpBtn", "jumpBtnFalse", usable);
}

} // namespace game
