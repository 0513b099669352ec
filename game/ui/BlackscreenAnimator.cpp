/*
 * Starts a fade on the black overlay for each call of its three operations, through a FadePulse
 * that works on the Animator found in awake. Each call starts a sequence of its own; nothing here
 * stops one that is still running.
 */
#include "game/ui/BlackscreenAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/reflect/ParameterKind.h"
#include "game/ui/FadePulse.h"

#include <string>

namespace game {

// The pulse gets its animator only here, so this has to run before the first fade.
void BlackscreenAnimator::awake() {
    anim.animator = getComponent<engine::Animator>();
}

void BlackscreenAnimator::BSFadeOut() {
    startSequence(anim.pulse(Fade::Out));
}

void BlackscreenAnimator::BSFadeIn() {
    startSequence(anim.pulse(Fade::In));
}

void BlackscreenAnimator::BSFadeInOut() {
    startSequence(anim.pulse(Fade::InOut));
}

void BlackscreenAnimator::describe(engine::Schema<BlackscreenAnimator>& s) {
    // Uses the same constants as the pulse's header, so a renamed parameter is asked of the
    // content under its new name.
    for (const std::string_view parameter :
         {kFadeInParameter, kFadeOutParameter, kFadeInOutParameter}) {
        s.needsChildParameter("", std::string(parameter), engine::ParameterKind::Bool);
    }
    s.op("BSFadeOut", &BlackscreenAnimator::BSFadeOut)
        .op("BSFadeIn", &BlackscreenAnimator::BSFadeIn)
        .op("BSFadeInOut", &BlackscreenAnimator::BSFadeInOut);
}

} // namespace game
