/*
 * Clears the animator's `getparry` flag and logs it; without an animator only the log line
 * remains.
 */
#include "game/combat/ParryScreenOff.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace game {

void ParryScreenOff::ParryOff() {
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setBool("getparry", false);
    }
    log().info("Parry FX off");
}

} // namespace game
