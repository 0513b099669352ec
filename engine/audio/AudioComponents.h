#pragma once

namespace engine {
class ComponentRegistry;

// Registers the component types of this subsystem.
void registerAudioComponents(ComponentRegistry& registry);
} // namespace engine
