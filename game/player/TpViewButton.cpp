/*
 * A press switches the view first, then shows the partner before hiding this button; without a
 * level or a player view it returns early and both buttons stay as they are.
 */
#include "game/player/TpViewButton.h"

#include "engine/core/Node.h"
#include "game/player/TP_PlayerScript.h"

namespace game {

void TpViewButton::Press() {
    Level* level = Level::of(*this);
    auto* view = level ? level->onPlayer<TP_PlayerScript>() : nullptr;
    if (!view) {
        return;
    }
    if (thirdPerson) {
        view->TpChangeButtonOn();
    } else {
        view->TpChangeButtonOff();
    }
    if (engine::Node* partner = other.get()) {
        partner->setActive(true);
    }
    node().setActive(false);
}

} // namespace game
