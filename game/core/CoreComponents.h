#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The game state, the carried character and the player's statistics, skills and levels.
void registerCoreComponents(engine::ComponentRegistry& registry);

} // namespace game
