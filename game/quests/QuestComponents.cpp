#include "game/quests/QuestComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/quests/DoorManager.h"
#include "game/quests/PlayerAreaEvent.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestLogManager.h"
#include "game/quests/QuestLogSlot.h"
#include "game/quests/QuestMarkerUI.h"

namespace game {

void registerQuestComponents(engine::ComponentRegistry& registry) {
    registry.add<DoorManager>();
    registry.add<QuestAreaTrigger>();
    registry.add<PlayerAreaEvent>();
    registry.add<QuestBase>();
    registry.add<QuestLogManager>();
    registry.add<QuestLogSlot>();
    registry.add<QuestMarkerUI>();
}

} // namespace game
