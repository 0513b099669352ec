#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerGraphicsComponents(ComponentRegistry& registry);
} // namespace engine
