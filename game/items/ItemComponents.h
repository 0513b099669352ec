#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Items, the inventory, its slots, equipment, pickups and the attribute block.
void registerItemComponents(engine::ComponentRegistry& registry);

} // namespace game
