/*
 * Adds the rigid body, the colliders, the character controller and the scene physics settings to
 * the registry it is given, one call per type, so a new physics component needs its own line here.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<RigidBody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<CharacterController>();
    registry.add<PhysicsSettings>();
}

} // namespace engine
