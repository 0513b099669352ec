/*
 * Passes a component's requests on to the Bullet body that stands for it in the physics world.
 * Enabling hands the component to BulletWorld, disabling and destroying take it out again, and in
 * between the calls reach Bullet through object_. Without an object the velocities read as zero,
 * and setters and pushes are ignored; a kinematic body ignores setters and pushes too. Those that
 * do get through end by waking the body.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletRecords.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ColliderFaults.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

RigidBody::~RigidBody() {
    if (world_) {
        world_->dropBody(*this);
    }
}

void RigidBody::onEnable() {
    // Without a PhysicsWorld service nothing is registered here; the null checks in the other
    // methods allow for that.
    if (auto* world = engine().service<PhysicsWorld>()) {
        world->bullet().addBody(*this);
    }
}

void RigidBody::onDisable() {
    if (world_) {
        world_->removeBody(*this);
    }
}

void RigidBody::onDestroy() {
    if (world_) {
        world_->removeBody(*this);
    }
}

vec3 RigidBody::velocity() const {
    return object_ ? toEngine(object_->body->getLinearVelocity()) : vec3(0);
}

void RigidBody::setVelocity(const vec3& v) {
    // Tests the settings kept with the object, not the isKinematic field, so a change to the field
    // counts here only once the world has picked it up.
    if (object_ && !object_->settings.isKinematic) {
        object_->body->setLinearVelocity(toBullet(v));
        // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body is not
        // moved by the step.
        object_->body->activate(true);
    }
}

vec3 RigidBody::angularVelocity() const {
    return object_ ? toEngine(object_->body->getAngularVelocity()) : vec3(0);
}

void RigidBody::setAngularVelocity(const vec3& v) {
    if (object_ && !object_->settings.isKinematic) {
        object_->body->setAngularVelocity(toBullet(v));
        object_->body->activate(true);
    }
}

void RigidBody::addForce(const vec3& force, ForceMode mode) {
    if (!object_ || object_->settings.isKinematic) {
        return;
    }
    btRigidBody& body = *object_->body;
    const btVector3 f = toBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    // With mass 4, an acceleration of 3 becomes a force of 12, which the step divides by 4 again.
    case ForceMode::Acceleration:
        // Weighed by the mass the body has at the step that applies it, even if it is new.
        body.applyCentralForce(f * bullet::settingsOf(*this).mass);
        break;
    case ForceMode::VelocityChange:
        // Mass plays no part here. The linear factor is multiplied in by hand because
        // setLinearVelocity, unlike the force and impulse calls, does not apply it.
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    }
    body.activate(true);
}

void RigidBody::addTorque(const vec3& torque, ForceMode mode) {
    if (!object_ || object_->settings.isKinematic) {
        return;
    }
    btRigidBody& body = *object_->body;
    const btVector3 t = toBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // An angular acceleration whatever the inertia: as a torque through the inverse of it.
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::VelocityChange:
        // With an angular factor of (0, 1, 0), a change of (1, 2, 3) adds (0, 2, 0), so locked
        // axes stay still.
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

bool RigidBody::isSleeping() const {
    return object_ && !object_->body->isActive();
}

void RigidBody::wakeUp() {
    if (object_) {
        object_->body->activate(true);
    }
}

void RigidBody::describe(Schema<RigidBody>& s) {
    s.field<&RigidBody::mass>()
        .field<&RigidBody::drag>()
        .field<&RigidBody::angularDrag>()
        .field<&RigidBody::useGravity>()
        .field<&RigidBody::isKinematic>()
        .field<&RigidBody::freezeRotation>()
        .field<&RigidBody::freezeRotationX>()
        .field<&RigidBody::freezeRotationY>()
        .field<&RigidBody::freezeRotationZ>()
        .field<&RigidBody::centerOfMass>();
}

void RigidBody::validate(const RigidBody& body, std::vector<std::string>& faults) {
    // Zero is refused as well, since Bullet treats a body of mass 0 as static.
    if (body.mass <= 0) {
        faults.push_back("RigidBody mass " + numberText(body.mass) + " must be positive");
    }
    if (body.drag < 0 || body.angularDrag < 0) {
        faults.push_back("RigidBody drag and angularDrag cannot be negative");
    }
}

} // namespace engine
