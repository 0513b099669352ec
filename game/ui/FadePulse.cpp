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

engine::Sequence pulseFade(engine::Ref<engine::Animator> anim, Fade fade) {
    if (engine::Animator* animator = anim.get()) {
        startFade(*animator, fade);
    }
    co_await engine::endOfFrame();
    if (engine::Animator* animator = anim.get()) {
        animator->setBool(parameterOf(fade), false);
    }
}

} // namespace game
