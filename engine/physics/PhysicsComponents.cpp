#include "engine/physics/PhysicsComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
