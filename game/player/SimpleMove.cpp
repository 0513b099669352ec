/*
 * Each frame the held keys move the node along its own forward axis at one unit per second, turn
 * it at 50 degrees per second and choose its animation. The input service is fetched once in
 * start, and update does nothing without it.
 */
#include "game/player/SimpleMove.h"

#include "engine/animation/LegacyAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void SimpleMove::start() {
    input_ = engine().requireService<engine::Input>(*this);
}

void SimpleMove::update() {
    engine::Input* input = input_;
    if (!input) {
        return;
    }
    const float dt = time().deltaTime();
    auto* legs = getComponent<engine::LegacyAnimation>();
    engine::Node& self = node();
    const bool forward = input->getKey(engine::Key::W);
    const bool backward = input->getKey(engine::Key::S);
    if (forward) {
        self.setPosition(self.position() + self.forward() * dt);
    }
    if (backward) {
        self.setPosition(self.position() - self.forward() * dt);
    }
    if (legs) {
        // W and S together still ask for "Walking", although the two steps cancel out.
        legs->crossFade(forward || backward ? "Walking" : "Idle");
    }
    float turn = 0;
    if (input->getKey(engine::Key::A)) {
        turn -= 50 * dt;
    }
    if (input->getKey(engine::Key::D)) {
        turn += 50 * dt;
    }
    // A and D held together sum to zero, so the rotation is left untouched.
    if (turn != 0) {
        self.setLocalRotation(self.localRotation() *
                              glm::angleAxis(glm::radians(turn), engine::vec3{0, 1, 0}));
    }
}

} // namespace game
