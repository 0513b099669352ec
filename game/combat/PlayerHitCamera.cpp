/*
 * Plays each hit flag as a one-shot cue. Other code raises the flags; update turns each into an
 * animator parameter and lowers it in the same frame, even when the animator is not found, so a
 * cue that cannot play is dropped. The camera's own animator is cached in start, the splashes are
 * looked up on the HUD at each use.
 */
#include "game/combat/PlayerHitCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/Level.h"

namespace game {

void PlayerHitCamera::start() {
    anim = getComponent<engine::Animator>();
    level_ = Level::of(*this);
}

engine::Animator* PlayerHitCamera::splash(bool parry) {
    Level* level = level_.get();
    engine::Node* at =
        level ? level->hud(parry ? HudPart::ParrySplash : HudPart::WoundSplash) : nullptr;
    return at ? at->getComponent<engine::Animator>() : nullptr;
}

void PlayerHitCamera::update() {
    if (gethit1) {
        if (engine::Animator* camera = anim.get()) {
            camera->setBool("gethit", true);
        }
        gethit1 = false;
    }
    if (gethit2) {
        if (engine::Animator* red = splash(false)) {
            red->setBool("gethit", true);
        }
        gethit2 = false;
    }
    if (gethit3) {
        if (engine::Animator* black = splash(true)) {
            black->setBool("getparry", true);
        }
        gethit3 = false;
    }
}

// Lowers the jolt and the wound splash together; "getparry" is left as it is.
void PlayerHitCamera::GetHitOff() {
    if (engine::Animator* camera = anim.get()) {
        camera->setBool("gethit", false);
    }
    if (engine::Animator* red = splash(false)) {
        red->setBool("gethit", false);
    }
    log().info("Gethit FALSED");
}

} // namespace game
