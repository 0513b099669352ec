/*
 * Adds the NPC component types to the engine's registry in one call, so that they can be looked up
 * there.
 */
#include "game/npc/NpcComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/effects/BilboardLookAt.h"
#include "game/npc/GenericLootAssigner.h"
#include "game/npc/GenericNpcRandomizer.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/npc/NPCIDer.h"
#include "game/npc/NPCOutfiter.h"
#include "game/npc/NPCOverheadTalker.h"
#include "game/npc/NPCRadiantSpawner.h"
#include "game/npc/NPCRelationsAndFamily.h"
#include "game/npc/NPCRespawner.h"
#include "game/npc/TextOutline.h"

namespace game {

// Each type is named as a template argument, so its full header is included above. A further
// component needs both an include and an add line here.
void registerNpcComponents(engine::ComponentRegistry& registry) {
    registry.add<NPC>();
    registry.add<NPCAiNavmesh>();
    registry.add<NPCIDer>();
    registry.add<NPCRelationsAndFamily>();
    registry.add<NPCRespawner>();
    registry.add<NPCOverheadTalker>();
    registry.add<TextOutline>();
    registry.add<BilboardLookAt>();
    registry.add<GenericNpcRandomizer>();
    registry.add<NPCOutfiter>();
    registry.add<NPCRadiantSpawner>();
    registry.add<GenericLootAssigner>();
}

} // namespace game
