/*
 * Finds the fade overlay's animator at start and pulses its fade to the picture.
 */
#include "game/ui/FadeOutOnStart.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/reflect/ParameterKind.h"
#include "game/core/GamePaths.h"
#include "game/ui/FadePulse.h"

#include <string>

namespace game {

void FadeOutOnStart::start() {
    // The animator has to be stored before the pulse starts, because the pulse reads it from this
    // member; with no overlay it stays empty.
    if (engine::Node* fade = node().findChild(paths::kFade)) {
        anim.animator = fade->getComponentInChildren<engine::Animator>(true);
    }
    startSequence(anim.pulse(Fade::Out));
}

void FadeOutOnStart::describe(engine::Schema<FadeOutOnStart>& s) {
    s.needsChild(std::string(paths::kFade), "the fade overlay")
        .needsChildParameter(std::string(paths::kFade), std::string(kFadeOutParameter),
                             engine::ParameterKind::Bool, engine::AnimatorPresence::Optional);
}

} // namespace game
