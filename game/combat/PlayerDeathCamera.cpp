/*
 * Rolls the camera's body about its forward axis until it lands, then freezes its rotation.
 */
#include "game/combat/PlayerDeathCamera.h"

#include "engine/core/Node.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GamePaths.h"

namespace game {

namespace {
constexpr float kRoll = 0.2f;
}

void PlayerDeathCamera::update() {
    auto* body = getComponent<engine::RigidBody>();
    if (!body) {
        return;
    }
    if (grounded) {
        body->freezeRotation = true;
    } else {
        body->addTorque(kRoll * node().forward());
    }
}

void PlayerDeathCamera::onCollisionEnter(const engine::Collision& collision) {
    // Hitting an NPC does not count as landing, so a body that touches one first keeps rolling.
    grounded = collision.other && !collision.other->compareTag(paths::kNpcTag);
}

} // namespace game
