#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// First-person movement and look, first-person animation and the third-person view.
void registerPlayerComponents(engine::ComponentRegistry& registry);

} // namespace game
