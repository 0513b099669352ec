/*
 * Tracks whether the player is inside this volume and passes that on to two flags on the player's
 * melee weapon. The weapon's node is found at start, and its component is fetched anew at each
 * crossing.
 */
#include "game/combat/BackstabChecker.h"

#include "engine/core/Node.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"

namespace game {

void BackstabChecker::start() {
    Level* level = Level::of(*this);
    engine::Node* player = level ? level->player() : nullptr;
    playerGo = player ? player->findChild(paths::kMeleeWeapon) : nullptr;
}

WeaponMeleeAnimate* BackstabChecker::weapon() const {
    engine::Node* at = playerGo.get();
    return at ? at->getComponent<WeaponMeleeAnimate>() : nullptr;
}

void BackstabChecker::onTriggerEnter(engine::Node& other) {
    // The volume's own flag lets it count once, however many enter events arrive before an exit.
    if (!other.compareTag(paths::kPlayerTag) || playerInBackstab) {
        return;
    }
    playerInBackstab = true;
    if (WeaponMeleeAnimate* marked = weapon()) {
        if (!marked->backstab) {
            marked->backstab = true;
        } else {
            marked->backstabs = true;
        }
    }
}

void BackstabChecker::onTriggerExit(engine::Node& other) {
    if (!other.compareTag(paths::kPlayerTag) || !playerInBackstab) {
        return;
    }
    playerInBackstab = false;
    if (WeaponMeleeAnimate* marked = weapon()) {
        // Entering A then B sets `backstab`, then `backstabs`; leaving either clears `backstabs`,
        // and leaving the other clears `backstab`.
        if (marked->backstab && marked->backstabs) {
            marked->backstabs = false;
        } else {
            marked->backstab = false;
        }
    }
}

} // namespace game
