#pragma once

// Engine-internal: what the parts of BulletWorld share about its objects and the nodes behind
// them.

#include "engine/core/Node.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::bullet {

// Shapes never get thinner than this, whatever the fields or the scale say.
inline constexpr float kMinExtent = 1e-3f;
inline constexpr float kMinMass = 1e-4f;

// Points a broadphase walk along `direction` (a unit vector, or zero) for the length of `span`,
// as the simulation's own ray and sweep tests set up theirs, so that the walk meets the same
// objects in the same order.
inline void aimWalk(btBroadphaseRayCallback& walk, const btVector3& direction,
                    const btVector3& span) {
    for (int i = 0; i < 3; ++i) {
        walk.m_rayDirectionInverse[i] =
            direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
        walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0;
    }
    walk.m_lambda_max = direction.dot(span);
}

inline PhysicsObject* recordOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

inline const PhysicsObject* recordOf(const btBroadphaseProxy* proxy) {
    return recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct Pose {
    vec3 position;
    quat rotation;
    vec3 scale;
};

inline Pose worldPose(const Node& node) {
    if (!node.parent()) {
        return {node.localPosition(), node.localRotation(), node.localScale()};
    }
    return {node.position(), node.rotation(), node.lossyScale()};
}

inline Component* colliderOf(const PhysicsObject& object, int part) {
    if (object.colliders.empty()) {
        return object.owner;
    }
    return part >= 0 && static_cast<std::size_t>(part) < object.colliders.size()
               ? object.colliders[static_cast<std::size_t>(part)]
               : object.colliders.front();
}

inline vec3 velocityOf(const PhysicsObject& object) {
    return object.body ? toEngine(object.body->getLinearVelocity()) : vec3(0);
}

inline btTransform colliderTransform(const Pose& pose, const vec3& center) {
    return toBullet(pose.position + pose.rotation * (center * pose.scale), pose.rotation);
}

inline BodySettings settingsOf(const RigidBody& body) {
    BodySettings s;
    s.mass = std::max(body.mass, kMinMass);
    s.drag = body.drag;
    s.angularDrag = body.angularDrag;
    s.useGravity = body.useGravity;
    s.isKinematic = body.isKinematic;
    const bool all = body.freezeRotation;
    s.angularFactor =
        vec3(all || body.freezeRotationX ? 0.0f : 1.0f, all || body.freezeRotationY ? 0.0f : 1.0f,
             all || body.freezeRotationZ ? 0.0f : 1.0f);
    s.centerOfMass = body.centerOfMass;
    return s;
}

// What a controller's capsule runs into: solid colliders of the layers it meets, other than
// itself and its own node's.
inline bool blocksController(const PhysicsObject* other, const PhysicsObject& self,
                             LayerMask mask) {
    return other && other->alive && other != &self && other->node != self.node &&
           !isTriggerKind(other->kind) && containsLayer(mask, other->layer);
}

} // namespace engine::bullet
