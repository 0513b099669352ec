#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() {
    if (world_) {
        world_->dropCollider(*this);
    }
}

RigidBody* Collider::attachedRigidBody() const {
    if (object_ &&
        (object_->kind == ObjectKind::Dynamic || object_->kind == ObjectKind::Kinematic)) {
        return static_cast<RigidBody*>(object_->owner);
    }
    return nullptr;
}

void Collider::onEnable() {
    if (auto* world = engine().service<PhysicsWorld>()) {
        world->bullet().addCollider(*this);
    }
}

void Collider::onDisable() {
    if (world_) {
        world_->removeCollider(*this);
    }
}

void Collider::onDestroy() {
    if (world_) {
        world_->removeCollider(*this);
    }
}

bool Collider::isStaticGeometry() const {
    // Whether the node is in play is for the gatherer to judge: a scene loading in the
    // background has its mesh gathered before it wakes.
    return !isTrigger && !node().getComponent<RigidBody>();
}

void Collider::appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    if (isStaticGeometry()) {
        appendShapeTriangles(shape(), node(), vertices, indices);
    }
}

} // namespace engine
