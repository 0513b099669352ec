#pragma once

namespace engine {
class ComponentRegistry;

// Registers every component type of the engine layer, subsystem by subsystem.
void registerEngineComponents(ComponentRegistry& registry);
} // namespace engine
