#include "game/npc/GetHitSwitch.h"

#include "engine/core/Node.h"

namespace game {

namespace {

void hide(engine::Node* node) {
    if (node) {
        node->setActive(false);
    }
}

} // namespace

void GetHitSwitch::SetToggleOk() {
    if (engine::Animator* animator = anim.get()) {
        animator->setBool("gethit", false);
    }
}

// The body's second child holds the target markers; below its first child's first child are
// the colliders of the figure.
void GetHitSwitch::DisableCollision() {
    hide(node().child(1));
    engine::Node* first = node().child(0);
    engine::Node* figure = first ? first->child(0) : nullptr;
    if (figure) {
        for (std::size_t i = 0; i < 4; ++i) {
            hide(figure->child(i));
        }
    }
}

void GetHitSwitch::DisableTargetLock() {
    hide(node().child(1));
}

} // namespace game
