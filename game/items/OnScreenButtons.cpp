/*
 * Switches the level's on-screen attack and block buttons between usable and greyed by setting the
 * two HUD nodes of a pair to opposite states.
 */
#include "game/items/OnScreenButtons.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/Level.h"

namespace game {

namespace {

void showPair(engine::Scene& scene, HudPart button, HudPart greyed, bool usable) {
    Level* level = Level::in(scene);
    if (!level) {
        return;
    }
    // The two parts are checked separately, so an absent one does not stop the other from
    // changing.
    if (engine::Node* n = level->hud(greyed)) {
        n->setActive(!usable);
    }
    if (engine::Node* n = level->hud(button)) {
        n->setActive(usable);
    }
}

} // namespace

void OnScreenButtons::showAttack(engine::Scene& scene, bool usable) {
    showPair(scene, HudPart::FireButton, HudPart::FireGreyed, usable);
}

void OnScreenButtons::showBlock(engine::Scene& scene, bool usable) {
    showPair(scene, HudPart::JumpButton, HudPart::JumpGreyed, usable);
}

} // namespace game
