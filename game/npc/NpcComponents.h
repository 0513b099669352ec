#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The NPCs: their record, behaviour, overhead talk, and the billboard that faces them to the
// camera.
void registerNpcComponents(engine::ComponentRegistry& registry);

} // namespace game
