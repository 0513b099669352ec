#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The in-game canvas: the UI manager, the pause menu and the HUD indicators.
void registerUiComponents(engine::ComponentRegistry& registry);

} // namespace game
