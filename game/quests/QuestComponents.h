#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Level exits, the quest log, quest starters, doors and cinematics.
void registerQuestComponents(engine::ComponentRegistry& registry);

} // namespace game
