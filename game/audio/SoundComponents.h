#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The mixer levels from the stored factors, the weapon and purchase sounds, rain and ambience.
void registerSoundComponents(engine::ComponentRegistry& registry);

} // namespace game
