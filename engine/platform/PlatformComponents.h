#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerPlatformComponents(ComponentRegistry& registry);
} // namespace engine
