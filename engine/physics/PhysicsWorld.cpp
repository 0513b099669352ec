/*
 * Puts the engine-facing physics interface in front of BulletWorld, which holds the simulation.
 * Most calls are forwarded unchanged; raycast() first turns a direction and a distance into the
 * segment that BulletWorld expects, while linecast() already has one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Casts further than this lose precision for nothing: no level is this large.
constexpr float kLongestCast = 10000;
} // namespace

// The member order in the class matters: meshes_ is declared before bullet_, so it is already
// built when passed to BulletWorld and is destroyed after it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : meshes_(engine.contentRoot()), bullet_(std::make_unique<BulletWorld>(engine.log(), meshes_)) {
}

// Defined here, where BulletWorld is a complete type, because the unique_ptr has to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const vec3& gravity) {
    bullet_->setGravity(gravity);
}

vec3 PhysicsWorld::gravity() const {
    return bullet_->gravity();
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    bullet_->setLayerCollision(a, b, collide);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return bullet_->layersCollide(a, b);
}

LayerMask PhysicsWorld::layerCollisionMask(int layer) const {
    return bullet_->layerCollisionMask(layer);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const vec3& origin, const vec3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                bool includeTriggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    // A zero direction would otherwise divide by zero below.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) {
        return std::nullopt;
    }
    // The default distance is infinity, which times a zero direction component would give NaN; the
    // cap keeps the end point finite.
    const float distance = std::min(maxDistance, kLongestCast);
    // Dividing by the length makes maxDistance count in world units: direction (0, 0, 2) with
    // distance 5 ends 5 units along z, not 10.
    return bullet_->raycast(origin, origin + direction / length * distance, layerMask,
                            includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::linecast(const vec3& from, const vec3& to,
                                                 LayerMask layerMask, bool includeTriggers) const {
    return bullet_->raycast(from, to, layerMask, includeTriggers);
}

std::vector<Component*> PhysicsWorld::overlapSphere(const vec3& center, float radius,
                                                    LayerMask layerMask,
                                                    bool includeTriggers) const {
    return bullet_->overlapSphere(center, radius, layerMask, includeTriggers);
}

void PhysicsWorld::fixedStep(float fixedDelta) {
    bullet_->step(fixedDelta);
}

std::size_t PhysicsWorld::objectCount() const {
    return bullet_->objectCount();
}

std::size_t PhysicsWorld::touchingPairCount() const {
    return bullet_->pairCount();
}

std::size_t PhysicsWorld::colliderPosesRead() const {
    return bullet_->colliderPosesRead();
}

} // namespace engine
