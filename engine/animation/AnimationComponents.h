#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerAnimationComponents(ComponentRegistry& registry);
} // namespace engine
