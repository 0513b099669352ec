#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerPhysicsComponents(ComponentRegistry& registry);
} // namespace engine
