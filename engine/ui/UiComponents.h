#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerUiComponents(ComponentRegistry& registry);
} // namespace engine
