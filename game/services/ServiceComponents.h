#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Achievements and adverts.
void registerServiceComponents(engine::ComponentRegistry& registry);

} // namespace game
