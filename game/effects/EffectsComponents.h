#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The small visual components: camera effects, timed removal, the level's camera set-up, the
// node kept across loads and the data-only ones.
void registerEffectsComponents(engine::ComponentRegistry& registry);

} // namespace game
