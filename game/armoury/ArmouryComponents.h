#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The armoury's carousels of weapons, shields and chapters, and what places their choice in a
// level.
void registerArmouryComponents(engine::ComponentRegistry& registry);

} // namespace game
