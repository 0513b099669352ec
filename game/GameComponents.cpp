/*
 * Fills one component registry for the whole game: the engine's own types go in first, then each
 * game subsystem adds its types through its own register function. The function keeps no state and
 * returns nothing; all it does goes through the registry it is given.
 */
#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/armoury/ArmouryComponents.h"
#include "game/audio/SoundComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/core/CoreComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/items/ItemComponents.h"
#include "game/menu/MenuComponents.h"
#include "game/npc/NpcComponents.h"
#include "game/npc/NpcPrefabContract.h"
#include "game/player/PlayerComponents.h"
#include "game/quests/QuestComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/UiComponents.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerCoreComponents(registry);
    registerPlayerComponents(registry);
    registerCombatComponents(registry);
    registerItemComponents(registry);
    registerQuestComponents(registry);
    registerMenuComponents(registry);
    registerArmouryComponents(registry);
    registerUiComponents(registry);
    registerServiceComponents(registry);
    registerSoundComponents(registry);
    registerEffectsComponents(registry);
    registerNpcComponents(registry);
    // Comes after every register call, the NPC one included, and so works on the registry as they
    // have left it.
    holdNpcsToTheirPrefab(registry);
}

} // namespace game
