#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerInputComponents(ComponentRegistry& registry);
} // namespace engine
