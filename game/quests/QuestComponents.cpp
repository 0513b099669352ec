#include "game/quests/QuestComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/quests/DoorManager.h"

namespace game {

void registerQuestComponents(engine::ComponentRegistry& registry) {
    registry.add<DoorManager>();
}

} // namespace game
