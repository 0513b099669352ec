/*
 * Freezes a projectile where it first hits by parenting it to the struck node and destroying its
 * rigid body and box collider.
 */
#include "game/combat/ProjectileStick.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

namespace game {

void ProjectileStick::onCollisionEnter(const engine::Collision& collision) {
    // Later contacts must not move or re-parent it.
    if (hit || !collision.other) {
        return;
    }
    node().setPosition(collision.point);
    node().setParent(collision.other, true);
    if (auto* body = getComponent<engine::RigidBody>()) {
        scene().destroy(*body);
    }
    if (auto* box = getComponent<engine::BoxCollider>()) {
        scene().destroy(*box);
    }
    hit = true;
}

} // namespace game
