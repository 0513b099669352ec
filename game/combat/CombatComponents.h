#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The player's melee weapon, bow, bash, parry, hits and death.
void registerCombatComponents(engine::ComponentRegistry& registry);

} // namespace game
