/*
 * Registers the components behind doors, quests, the quest log and cinematics with the engine's
 * registry, one add call per type. The registry belongs to the caller and receives all the
 * results; the function keeps no state of its own. Each type's header is included because the add
 * template is instantiated here with that type.
 */
#include "game/quests/QuestComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/quests/BossAreaTrigger.h"
#include "game/quests/BossesAreaTrigger.h"
#include "game/quests/CinematicManager.h"
#include "game/quests/CinematicNpcAnimate.h"
#include "game/quests/CinematicTriggerStart.h"
#include "game/quests/DoorManager.h"
#include "game/quests/DoorStateChecker.h"
#include "game/quests/Door_switch.h"
#include "game/quests/Door_switch2npc.h"
#include "game/quests/Door_switch_spiders.h"
#include "game/quests/HouseDoorUse.h"
#include "game/quests/KeyAreaTrigger.h"
#include "game/quests/PlayerAreaEvent.h"
#include "game/quests/QuestAreaTrigger.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestLogManager.h"
#include "game/quests/QuestLogSlot.h"
#include "game/quests/QuestMarkerUI.h"
#include "game/quests/QuestStartRandomCounter.h"
#include "game/quests/QuestStartTriggerEnter.h"

namespace game {

// A component type that joins this group needs two changes here: its header among the includes and
// its own add line in the body. Neither list is derived from the other.
void registerQuestComponents(engine::ComponentRegistry& registry) {
    registry.add<DoorManager>();
    registry.add<Door_switch>();
    registry.add<Door_switch2npc>();
    registry.add<Door_switch_spiders>();
    registry.add<HouseDoorUse>();
    registry.add<QuestAreaTrigger>();
    registry.add<PlayerAreaEvent>();
    registry.add<QuestBase>();
    registry.add<QuestLogManager>();
    registry.add<QuestStartTriggerEnter>();
    registry.add<QuestStartRandomCounter>();
    registry.add<KeyAreaTrigger>();
    registry.add<DoorStateChecker>();
    registry.add<BossAreaTrigger>();
    registry.add<BossesAreaTrigger>();
    registry.add<CinematicManager>();
    registry.add<CinematicNpcAnimate>();
    registry.add<CinematicTriggerStart>();
    registry.add<QuestLogSlot>();
    registry.add<QuestMarkerUI>();
}

} // namespace game
