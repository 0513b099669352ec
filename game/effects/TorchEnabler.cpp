/*
 * Enables the torch's animator after a random wait. The wait runs as a sequence begun in start(),
 * which has to find the animator first.
 */
#include "game/effects/TorchEnabler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace game {

void TorchEnabler::start() {
    TorchAnim = node().getComponentInChildren<engine::Animator>(true);
    startSequence(EnableAfter(random().range(kShortestWait, kLongestWait)));
}

engine::Sequence TorchEnabler::EnableAfter(float seconds) {
    co_await engine::waitSeconds(seconds);
    // The reference is resolved only after the wait, so no raw pointer is held across the
    // suspension.
    if (engine::Animator* animation = TorchAnim.get()) {
        animation->setEnabled(true);
    }
}

void TorchEnabler::describe(engine::Schema<TorchEnabler>& s) {
    s.field<&TorchEnabler::TorchAnim>().runtime().needsComponent(
        "", "Animator", "the torch's flicker animation", true);
}

} // namespace game
