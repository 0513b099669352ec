#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerNavigationComponents(ComponentRegistry& registry);
} // namespace engine
