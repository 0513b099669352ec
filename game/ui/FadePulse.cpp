/*
 * Maps each fade to its animator bool, and sets the three together so that at most one is on.
 */
#include "game/ui/FadePulse.h"

#include "engine/animation/Animator.h"

#include <array>

namespace game {

std::string_view parameterOf(Fade fade) {
    switch (fade) {
    case Fade::In:
        return kFadeInParameter;
    case Fade::Out:
        return kFadeOutParameter;
    case Fade::InOut:
        return kFadeInOutParameter;
    }
    return kFadeInParameter;
}

void startFade(engine::Animator& anim, Fade fade) {
    for (const Fade each : std::array{Fade::Out, Fade::In, Fade::InOut}) {
        anim.setBool(parameterOf(each), each == fade);
    }
}

engine::Sequence FadePulse::pulse(Fade fade) const {
    if (engine::Animator* held = animator.get()) {
        startFade(*held, fade);
    }
    co_await engine::endOfFrame();
    // The animator is looked up again because it may have gone during the wait. Only this pulse's
    // bool is cleared.
    if (engine::Animator* held = animator.get()) {
        held->setBool(parameterOf(fade), false);
    }
}

} // namespace game
