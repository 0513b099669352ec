#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component type the game's content may name: the engine's own and each
// subsystem's. Tools and the game executable call this once at start-up.
void registerGameComponents(engine::ComponentRegistry& registry);

} // namespace game
