#include "game/quests/QuestComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/quests/DoorManager.h"
#include "game/quests/DoorStateChecker.h"
#include "game/quests/KeyAreaTrigger.h"
#include "game/quests/PlayerAreaEvent.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestLogManager.h"
#include "game/quests/QuestStartRandomCounter.h"
#include "game/quests/QuestStartTriggerEnter.h"

namespace game {

void registerQuestComponents(engine::ComponentRegistry& registry) {
    registry.add<DoorManager>();
    registry.add<QuestAreaTrigger>();
    registry.add<PlayerAreaEvent>();
    registry.add<QuestBase>();
    registry.add<QuestLogManager>();
    registry.add<QuestStartTriggerEnter>();
    registry.add<QuestStartRandomCounter>();
    registry.add<KeyAreaTrigger>();
    registry.add<DoorStateChecker>();
}

} // namespace game
