/*
 * Mirrors one animator flag on the weapon and the third-person body, whose animators start looks
 * up on this node and through the Level.
 */
#include "game/combat/SecondarySwitcher.h"

#include "engine/core/Node.h"
#include "game/core/Level.h"

namespace game {

void SecondarySwitcher::start() {
    if (anim2) {
        return;
    }
    anim2 = getComponent<engine::Animator>();
    Level* level = Level::of(*this);
    engine::Node* body = level ? level->role(LevelRole::TpBody) : nullptr;
    anim3 = body ? body->getComponent<engine::Animator>() : nullptr;
}

// A null animator is skipped, so the weapon still switches when no Level or body was found.
void SecondarySwitcher::setSecondary(bool on) {
    for (engine::Animator* animator : {anim2.get(), anim3.get()}) {
        if (animator) {
            animator->setBool("secondary", on);
        }
    }
}

void SecondarySwitcher::describe(engine::Schema<SecondarySwitcher>& s) {
    s.field<&SecondarySwitcher::anim2>()
        .op("SecondaryOn", &SecondarySwitcher::SecondaryOn)
        .op("SecondaryOff", &SecondarySwitcher::SecondaryOff);
    Level::neededBy(s);
}

} // namespace game
