/*
 * Ties a walking capsule to its node and to the physics world. Enabling joins the world if the
 * engine has one; disabling and destroying leave it. In between, move() turns the node's pose into
 * a capsule centre, lets a CharacterMotor work out where that centre ends, and writes the result
 * to both the physics object and the node. Flags, ground state and velocity carry over from one
 * move to the next.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/ColliderFaults.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

CharacterController::~CharacterController() {
    if (world_) {
        world_->dropController(*this);
    }
}

void CharacterController::onEnable() {
    if (auto* world = engine().service<PhysicsWorld>()) {
        world->bullet().addController(*this);
    }
}

void CharacterController::onDisable() {
    if (world_) {
        world_->removeController(*this);
    }
}

void CharacterController::onDestroy() {
    if (world_) {
        world_->removeController(*this);
    }
}

CollisionFlags CharacterController::move(const vec3& delta) {
    const float dt = time().deltaTime();
    Node& n = node();
    // A NaN or infinite delta changes nothing: node, ground state and velocity stay, and the
    // previous move's flags are returned.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        return flags_;
    }
    // The motor works on the capsule's centre, not the node's origin. The offset turns with the
    // node but takes no scale.
    const vec3 offset = n.rotation() * center;
    const vec3 start = n.position() + offset;
    vec3 end = start + delta;
    if (object_) {
        world_->syncController(*object_);
        const CharacterMotor motor(*world_, *object_, *this);
        // grounded_ still holds the last move's result here; the motor climbs steps and snaps down
        // to ground only for a walker that was grounded.
        const CharacterMotor::Result result = motor.move(start, delta, grounded_);
        end = result.center;
        flags_ = result.flags;
        world_->placeController(*object_, end);
    } else {
        flags_ = CollisionFlags::None;
    }
    n.setPosition(end - offset);
    grounded_ = hasFlag(flags_, CollisionFlags::Below);
    // Measured from the distance covered, not the delta: 0.1 along x in 0.02 s gives 5, and a
    // blocked move gives less. A zero time step gives zero instead of dividing by it.
    velocity_ = dt > 0 ? (end - start) / dt : vec3(0);
    return flags_;
}

void CharacterController::describe(Schema<CharacterController>& s) {
    s.field<&CharacterController::radius>()
        .field<&CharacterController::height>()
        .field<&CharacterController::center>()
        .field<&CharacterController::stepOffset>()
        .field<&CharacterController::slopeLimit>()
        .field<&CharacterController::skinWidth>();
}

void CharacterController::validate(const CharacterController& controller,
                                   std::vector<std::string>& faults) {
    if (controller.radius <= 0) {
        faults.push_back("CharacterController radius " + numberText(controller.radius) +
                         " must be positive");
    }
    if (controller.height <= 0) {
        faults.push_back("CharacterController height " + numberText(controller.height) +
                         " must be positive");
    }
    // Zero is allowed: a stepOffset of 0 turns off both step climbing and snapping to the ground.
    if (controller.stepOffset < 0 || controller.skinWidth < 0) {
        faults.push_back("CharacterController stepOffset and skinWidth cannot be negative");
    }
    if (controller.slopeLimit < 0 || controller.slopeLimit > 90) {
        faults.push_back("CharacterController slopeLimit " + numberText(controller.slopeLimit) +
                         " must be from 0 to 90 degrees");
    }
}

} // namespace engine
