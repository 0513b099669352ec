#include "game/combat/SecondarySwitcher.h"

#include "engine/core/Node.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"

namespace game {

void SecondarySwitcher::start() {
    if (anim2) {
        return;
    }
    anim2 = getComponent<engine::Animator>();
    Level* level = Level::of(*this);
    engine::Node* player = level ? level->player() : nullptr;
    engine::Node* body = player ? player->findChild(paths::kTpBody) : nullptr;
    anim3 = body ? body->getComponent<engine::Animator>() : nullptr;
}

void SecondarySwitcher::setSecondary(bool on) {
    for (engine::Animator* animator : {anim2.get(), anim3.get()}) {
        if (animator) {
            animator->setBool("secondary", on);
        }
    }
}

} // namespace game
